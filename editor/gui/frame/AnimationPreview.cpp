#include "frame/AnimationPreview.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QTimer>
#include <algorithm>
#include <vector>

namespace {
// A wait never outlasts this, so the schedule is looked at often enough.
constexpr long long kLongestWaitMs = 15;
} // namespace

CAnimationPreview::CAnimationPreview(CCellscribeDoc& document, IPreviewClock& clock)
    : document_(document), clock_(clock), idleWait_(&CAnimationPreview::WaitForEvents) {
    document_.AddObserver(this);
}

CAnimationPreview::~CAnimationPreview() {
    document_.RemoveObserver(this);
}

void CAnimationPreview::WaitForEvents(long long remainingMs) {
    QTimer wake;
    wake.setSingleShot(true);
    wake.start(static_cast<int>(std::clamp<long long>(remainingMs, 1, kLongestWaitMs)));
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

bool CAnimationPreview::eventFilter(QObject*, QEvent* event) {
    // The key or click that ends the preview does nothing else: no character
    // typed into the frame shown, no shortcut, no stroke, no menu.
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // Accepted, the key is no shortcut; eaten, it reaches no widget.
        event->accept();
        stopped_ = true;
        return true;
    case QEvent::KeyPress:
        stopped_ = true;
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const auto button = static_cast<QMouseEvent*>(event)->button();
        if (button == Qt::LeftButton || button == Qt::RightButton) {
            stopped_ = true;
            return true;
        }
        break;
    }
    case QEvent::Quit:
    case QEvent::Close:
        stopped_ = true;
        break;
    default:
        break;
    }
    return false;
}

void CAnimationPreview::Play(int timingBase, bool fromCurrentFrame) {
    if (playing_ || document_.FrameCount() < 2) return;
    playing_ = true;
    stopped_ = false;
    const int returnFrame = document_.CurrentFrame();
    if (!fromCurrentFrame) document_.FirstFrame();
    std::vector<int> timings;
    for (int i = 0; i < document_.FrameCount(); ++i)
        timings.push_back(document_.Page(i).timing);
    CPreviewSchedule schedule(std::move(timings), timingBase, document_.CurrentFrame(),
                              clock_.NowMs());
    QCoreApplication* app = QCoreApplication::instance();
    if (app) app->installEventFilter(this);
    const auto quitting = connect(app, &QCoreApplication::aboutToQuit, this, [this] { Stop(); });
    while (!stopped_) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (stopped_) break;
        const long long now = clock_.NowMs();
        const CPreviewSchedule::Step step = schedule.Poll(now);
        if (step == CPreviewSchedule::kFinished) break;
        if (step == CPreviewSchedule::kAdvance) {
            document_.ShowFrame(schedule.Frame());
            continue;
        }
        idleWait_(schedule.DelayMs() - (now - schedule.StartMs()));
    }
    disconnect(quitting);
    if (app) app->removeEventFilter(this);
    document_.ShowFrame(std::min(returnFrame, document_.FrameCount() - 1));
    playing_ = false;
}
