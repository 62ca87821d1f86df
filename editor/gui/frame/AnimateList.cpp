#include "frame/AnimateList.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

#include "animation/FrameRows.h"
#include "clipboard/PrivateFormat.h"
#include "gbk/Gbk.h"
#include "settings/OptionsModel.h"

namespace {
// The editor's private clipboard format; a drag carries it as a placeholder,
// the frames themselves come from the selection.
const QString kPrivateFormat = QString::fromLatin1(clipformat::kPrivateMime);
const QColor kWorkspace(0xAB, 0xAB, 0xAB);
const QColor kSelected(0, 0, 255);
const QColor kNumber(0, 255, 0);
const QColor kTiming(255, 255, 0);
const QColor kDropBar(210, 210, 210);
// How near the top or bottom edge a drag scrolls the bar.
constexpr int kAutoScrollZone = 16;

QString FaceOf(const COptionsModel& options) {
    return QString::fromStdString(gbk::ToUtf8(options->DefaultFont));
}

QFont LabelFont() {
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(12); // 9 points on a 96-dpi screen
    return font;
}
} // namespace

CAnimateList::CAnimateList(CCellscribeDoc& document, COptionsModel& options, QWidget* parent)
    : QAbstractScrollArea(parent), document_(document), options_(options),
      thumbnails_(FaceOf(options)) {
    setObjectName(QStringLiteral("AnimateList"));
    setProperty("windowClass", QString::fromLatin1(kWindowClass));
    setFocusPolicy(Qt::NoFocus);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    verticalScrollBar()->setSingleStep(1);
    document_.AddObserver(this);
    optionsListener_ = options_.AddListener([this](const std::vector<std::string>& keys) {
        if (!COptionsModel::Has(keys, "DefaultFont")) return;
        thumbnails_.SetFace(FaceOf(options_));
        viewport()->update();
    });
    selection_.SelectOnly(document_.CurrentFrame());
    Reload(false);
}

CAnimateList::~CAnimateList() {
    options_.RemoveListener(optionsListener_);
    document_.RemoveObserver(this);
}

int CAnimateList::ScrollPosition() const {
    return verticalScrollBar()->value();
}

void CAnimateList::Reload(bool repaint) {
    const int frames = document_.FrameCount();
    rowHeight_ =
        frame_rows::RowHeight(document_.PageWidth(), document_.PageHeight(), viewport()->width());
    const int page = frame_rows::ScrollPage(viewport()->height(), rowHeight_);
    QScrollBar* bar = verticalScrollBar();
    bar->setPageStep(std::max(page, 1));
    bar->setRange(0, rowHeight_ > 0 ? frame_rows::MaxScrollPosition(frames, page) : 0);
    selection_.Clamp(frames);
    if (dropMark_ > frames) dropMark_ = -1;
    if (repaint) viewport()->update();
}

void CAnimateList::EnsureVisible(int index) {
    const int page = frame_rows::ScrollPage(viewport()->height(), rowHeight_);
    verticalScrollBar()->setValue(frame_rows::EnsureVisiblePosition(index, ScrollPosition(), page));
}

void CAnimateList::SelectOnly(int index) {
    selection_.SelectOnly(index);
    viewport()->update();
}

QRect CAnimateList::RowRect(int index) const {
    const int top = (index - ScrollPosition()) * rowHeight_;
    // The selection's blue reaches 4 pixels into the next row.
    return QRect(0, top, viewport()->width(), rowHeight_ + 5);
}

void CAnimateList::OnCellsChanged(int frame, const CellRect&) {
    if (frame >= 0 && frame < document_.FrameCount()) viewport()->update(RowRect(frame));
}

// --- painting ---------------------------------------------------------------------------

void CAnimateList::paintEvent(QPaintEvent* event) {
    QPainter p(viewport());
    p.fillRect(event->rect(), kWorkspace);
    if (rowHeight_ <= 0) return;
    const int first = ScrollPosition();
    p.translate(0, -first * rowHeight_);
    const QRect dirty = event->rect().translated(0, first * rowHeight_);
    const int frames = document_.FrameCount();
    for (int index : selection_.Sorted()) {
        const QRect blue(QPoint(2, rowHeight_ * index + 2),
                         QPoint(viewport()->width() - 2, rowHeight_ * (index + 1) + 3));
        if (index < frames && blue.intersects(dirty)) p.fillRect(blue, kSelected);
    }
    const int top = std::max(dirty.top() / rowHeight_ - 1, 0);
    const int bottom = std::min(dirty.bottom() / rowHeight_, frames - 1);
    for (int index = top; index <= bottom; ++index)
        PaintRow(p, index);
    if (dropMark_ >= 0) {
        const int y = dropMark_ * rowHeight_;
        p.fillRect(QRect(0, y + 1, viewport()->width(), 3), kDropBar);
        p.setPen(Qt::white);
        p.drawLine(0, y + 2, viewport()->width() - 1, y + 2);
    }
}

void CAnimateList::PaintRow(QPainter& p, int index) {
    const QRect thumb(QPoint(5, index * rowHeight_ + 5),
                      QPoint(viewport()->width() - 6, (index + 1) * rowHeight_ - 1));
    if (thumb.isEmpty()) return;
    thumbnails_.RenderThumbnail(p, thumb, document_.Page(index));
    p.setFont(LabelFont());
    p.setPen(kNumber);
    p.drawText(thumb, Qt::AlignRight | Qt::AlignBottom, QString::number(index + 1));
    p.setPen(kTiming);
    p.drawText(thumb, Qt::AlignLeft | Qt::AlignBottom,
               QString::number(document_.Page(index).timing));
}

void CAnimateList::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    Reload(true);
}

void CAnimateList::scrollContentsBy(int, int dy) {
    // One scroll unit is one frame: the rows still visible move, the rest repaint.
    if (rowHeight_ > 0 && std::abs(dy) < viewport()->height() / rowHeight_ + 1)
        viewport()->scroll(0, dy * rowHeight_);
    else
        viewport()->update();
}

// --- mouse ----------------------------------------------------------------------------------

int CAnimateList::RowAtPoint(const QPoint& point) const {
    return frame_rows::RowAt(point.y() + ScrollPosition() * rowHeight_, rowHeight_,
                             document_.FrameCount());
}

void CAnimateList::SwitchTo(int index) {
    if (index >= 0) document_.SwitchToFrame(index, true, true);
}

void CAnimateList::KeepMainWindowActive() {
    QWidget* top = window();
    if (top && !top->isActiveWindow()) top->activateWindow();
}

void CAnimateList::mousePressEvent(QMouseEvent* event) {
    KeepMainWindowActive();
    const int row = RowAtPoint(event->position().toPoint());
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    if (event->button() == Qt::LeftButton) {
        pressPoint_ = event->position().toPoint();
        pressRow_ = row;
        if (row < 0) {
            selection_.CancelPending();
            return;
        }
        SwitchTo(selection_.LeftPress(row, shift, ctrl));
        viewport()->update();
    } else if (event->button() == Qt::RightButton && row >= 0) {
        SwitchTo(selection_.RightPress(row));
        viewport()->update();
    }
}

void CAnimateList::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        pressRow_ = -1;
        if (selection_.PendingClick() == CFrameSelection::kNone) return;
        SwitchTo(selection_.LeftRelease(event->modifiers() & Qt::ControlModifier));
        viewport()->update();
    } else if (event->button() == Qt::RightButton && menuHandler_) {
        menuHandler_(event->globalPosition().toPoint());
    }
}

void CAnimateList::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton) || pressRow_ < 0 || dragging_) return;
    if (std::abs(event->position().toPoint().y() - pressPoint_.y()) < kDragDistance) return;
    StartDrag();
}

void CAnimateList::wheelEvent(QWheelEvent* event) {
    const int delta = event->angleDelta().y();
    if (delta == 0) return;
    QScrollBar* bar = verticalScrollBar();
    const int lines = QApplication::wheelScrollLines();
    // Towards the user (a negative delta) scrolls down.
    const int direction = delta < 0 ? 1 : -1;
    if (lines != 0 && bar->pageStep() >= lines)
        bar->setValue(bar->value() + direction * lines);
    else
        bar->setValue(bar->value() + direction * bar->pageStep());
    event->accept();
}

// --- drag and drop ----------------------------------------------------------------------------

void CAnimateList::StartDrag() {
    selection_.CancelPending();
    SetDropMark(-1);
    auto* data = new QMimeData;
    data->setData(kPrivateFormat, QByteArray(1, '\0'));
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    dragging_ = true;
    drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
    dragging_ = false;
    pressRow_ = -1;
    autoScroll_.stop();
    SetDropMark(-1);
}

void CAnimateList::SetDropMark(int mark) {
    if (mark == dropMark_) return;
    dropMark_ = mark;
    viewport()->update();
}

void CAnimateList::dragEnterEvent(QDragEnterEvent* event) {
    // The frames come from this bar's selection, so only its own drags count.
    if (!dragging_ || !event->mimeData()->hasFormat(kPrivateFormat)) {
        event->ignore();
        return;
    }
    event->setDropAction((event->modifiers() & Qt::ControlModifier) ? Qt::CopyAction
                                                                    : Qt::MoveAction);
    event->accept();
}

void CAnimateList::dragMoveEvent(QDragMoveEvent* event) {
    if (!dragging_ || !event->mimeData()->hasFormat(kPrivateFormat)) {
        event->ignore();
        return;
    }
    event->setDropAction((event->modifiers() & Qt::ControlModifier) ? Qt::CopyAction
                                                                    : Qt::MoveAction);
    event->accept();
    dragY_ = event->position().toPoint().y();
    SetDropMark(frame_rows::DropMarkAt(dragY_ + ScrollPosition() * rowHeight_, rowHeight_,
                                       document_.FrameCount()));
    if (!autoScroll_.isActive()) autoScroll_.start(kAutoScrollMs, this);
}

void CAnimateList::dragLeaveEvent(QDragLeaveEvent*) {
    autoScroll_.stop();
    dragY_ = -1;
    SetDropMark(-1);
}

void CAnimateList::dropEvent(QDropEvent* event) {
    autoScroll_.stop();
    if (!dragging_ || !event->mimeData()->hasFormat(kPrivateFormat) || dropMark_ < 0) {
        event->ignore();
        SetDropMark(-1);
        return;
    }
    const bool copy = event->modifiers() & Qt::ControlModifier;
    event->setDropAction(copy ? Qt::CopyAction : Qt::MoveAction);
    event->accept();
    DropSelection(dropMark_, copy);
}

void CAnimateList::DropSelection(int mark, bool copy) {
    const std::vector<int> frames = selection_.Sorted();
    int first = -1;
    if (copy) {
        if (document_.CopyFrames(frames, mark)) first = document_.CurrentFrame();
    } else {
        first = document_.MoveFrames(frames, mark);
    }
    if (first >= 0) selection_.SelectRun(first, static_cast<int>(frames.size()));
    dropMark_ = -1;
    viewport()->update();
}

void CAnimateList::timerEvent(QTimerEvent* event) {
    if (event->timerId() != autoScroll_.timerId()) {
        QAbstractScrollArea::timerEvent(event);
        return;
    }
    if (dragY_ < 0) return;
    QScrollBar* bar = verticalScrollBar();
    const int before = bar->value();
    bar->setValue(before +
                  frame_rows::AutoScrollStep(dragY_, viewport()->height(), kAutoScrollZone));
    if (bar->value() != before)
        SetDropMark(frame_rows::DropMarkAt(dragY_ + ScrollPosition() * rowHeight_, rowHeight_,
                                           document_.FrameCount()));
}
