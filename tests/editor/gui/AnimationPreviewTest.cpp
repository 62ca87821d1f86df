// The preview on a fake clock: which frames it shows and when, where it
// starts, that it comes back to its frame, and that a key press ends it.
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>
#include <QtTest>

#include "GuiTestHelpers.h"
#include "app/CellscribeApp.h"
#include "command/CommandIds.h"
#include "document/CellscribeDoc.h"
#include "frame/MainFrame.h"
#include "view/CellscribeView.h"
#include "frame/AnimationPreview.h"
#include "page/AnsiPage.h"

namespace {

class FakeClock : public IPreviewClock {
  public:
    long long now = 1000;
    long long NowMs() override { return now; }
};

// What the view hears: each frame shown, with the clock at that moment.
class ShownLog : public IDocumentObserver {
  public:
    explicit ShownLog(const FakeClock& clock) : clock_(clock) {}
    std::vector<std::pair<int, long long>> shown;
    void OnFrameShown(int index) override { shown.emplace_back(index, clock_.now); }

  private:
    const FakeClock& clock_;
};

void MakeTimed(CCellscribeDoc& doc, const std::vector<int>& timings) {
    DocumentOptions options;
    options.pageWidth = 8;
    options.pageHeight = 2;
    doc.NewDocument(options);
    doc.InsertFrames(static_cast<int>(timings.size()) - 1, true, false);
    for (std::size_t i = 0; i < timings.size(); ++i)
        doc.Page(static_cast<int>(i)).timing = timings[i];
}

using Shown = std::vector<std::pair<int, long long>>;

} // namespace

// Counts the key presses that reach it.
class KeyCounter : public QWidget {
  public:
    int keys = 0;

  protected:
    void keyPressEvent(QKeyEvent*) override { ++keys; }
};

class AnimationPreviewTest : public QObject {
    Q_OBJECT
  private slots:
    void playsEveryFrameForItsDelay();
    void startsAtTheCurrentFrameWhenAsked();
    void keyPressEndsItAndReturns();
    void singleFrameDoesNotPlay();
    void commandDuringThePreviewStartsNoSecondOne();
    void stoppingKeyOrClickDoesNothingElse_data();
    void stoppingKeyOrClickDoesNothingElse();
};

void AnimationPreviewTest::playsEveryFrameForItsDelay() {
    CCellscribeDoc doc;
    MakeTimed(doc, {2, 0, 3});
    doc.SwitchToFrame(1, true, true);
    const int historyBefore = static_cast<int>(doc.FrameHistory().size());
    FakeClock clock;
    ShownLog log(clock);
    doc.AddObserver(&log);
    CAnimationPreview preview(doc, clock);
    preview.SetIdleWait([&clock](long long) { ++clock.now; });
    preview.Play(10, false);
    doc.RemoveObserver(&log);
    // First frame (the first-frame command) at the start; 2 x 10 + 18 = 38 ms
    // are over at 39; frame 1 (timing 0) goes as soon as the clock moves; the
    // last frame's 30 ms end the preview, which returns to frame 1.
    const Shown expected = {{0, 1000}, {1, 1039}, {2, 1040}, {1, 1071}};
    QCOMPARE(log.shown, expected);
    QCOMPARE(doc.CurrentFrame(), 1);
    QVERIFY(!preview.IsPlaying());
    // Only the first-frame step went into the history.
    QCOMPARE(static_cast<int>(doc.FrameHistory().size()), historyBefore + 1);
    QCOMPARE(doc.FrameHistory().back(), 0);
}

void AnimationPreviewTest::startsAtTheCurrentFrameWhenAsked() {
    CCellscribeDoc doc;
    MakeTimed(doc, {1, 1, 1, 1});
    doc.SwitchToFrame(2, true, true);
    const auto history = doc.FrameHistory();
    FakeClock clock;
    ShownLog log(clock);
    doc.AddObserver(&log);
    CAnimationPreview preview(doc, clock);
    preview.SetIdleWait([&clock](long long) { clock.now += 5; });
    preview.Play(100, true);
    doc.RemoveObserver(&log);
    // 118 ms on frame 2 (left at 120, the first 5 ms step past it), 100 on frame 3.
    const Shown expected = {{3, 1120}, {2, 1225}};
    QCOMPARE(log.shown, expected);
    QCOMPARE(doc.FrameHistory(), history);
}

void AnimationPreviewTest::keyPressEndsItAndReturns() {
    CCellscribeDoc doc;
    MakeTimed(doc, {1, 1, 1, 1, 1});
    doc.SwitchToFrame(3, true, true);
    FakeClock clock;
    ShownLog log(clock);
    doc.AddObserver(&log);
    KeyCounter target;
    CAnimationPreview preview(doc, clock);
    bool posted = false;
    preview.SetIdleWait([&](long long) {
        ++clock.now;
        // A key arrives while frame 1 is showing.
        if (!posted && doc.CurrentFrame() == 1) {
            QCoreApplication::postEvent(&target,
                                        new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier));
            posted = true;
        }
    });
    preview.Play(10, false);
    doc.RemoveObserver(&log);
    QVERIFY(posted);
    QCOMPARE(log.shown.size(), std::size_t(3)); // 0, 1, then back to 3
    QCOMPARE(log.shown[1].first, 1);
    QCOMPARE(log.shown.back().first, 3);
    QCOMPARE(doc.CurrentFrame(), 3);
    // The stopping key did nothing else: it never reached the widget.
    QCoreApplication::processEvents();
    QCOMPARE(target.keys, 0);
}

void AnimationPreviewTest::stoppingKeyOrClickDoesNothingElse_data() {
    QTest::addColumn<int>("kind"); // 0 Space, 1 a shortcut's key, 2 left click, 3 right click
    QTest::newRow("space") << 0;
    QTest::newRow("clear-screen shortcut") << 1;
    QTest::newRow("left click") << 2;
    QTest::newRow("right click") << 3;
}

void AnimationPreviewTest::stoppingKeyOrClickDoesNothingElse() {
    QFETCH(int, kind);
    testing_gui::Editor editor;
    QVERIFY(editor.Start());
    CCellscribeDoc& doc = editor.app->Document();
    MakeTimed(doc, {50, 50, 50});
    for (int i = 0; i < doc.FrameCount(); ++i)
        for (int column = 0; column < 8; ++column)
            doc.Page(i).SetCell(column, 0, std::uint8_t('a' + i), CellAttr());
    doc.SetModifiedFlag(false);
    for (int i = 0; i < doc.FrameCount(); ++i)
        doc.Page(i).MarkSaved(false);
    CMainFrame* frame = editor.app->MainFrame();
    frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(frame));
    CCellscribeView* view = frame->View();
    view->setFocus();
    std::vector<std::string> before;
    for (int i = 0; i < doc.FrameCount(); ++i)
        before.emplace_back(reinterpret_cast<const char*>(doc.Page(i).TextRow(0)),
                            doc.Page(i).Width());
    const int tool = view->Session().CurrentTool();
    bool menuShown = false;
    QTimer::singleShot(100, [&] {
        QWidget* target = view->viewport();
        switch (kind) {
        case 0:
            QTest::keyClick(view, Qt::Key_Space);
            break;
        case 1:
            QTest::keyClick(view, Qt::Key_L, Qt::ControlModifier);
            break;
        case 2:
            QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(5, 5));
            break;
        default:
            QTest::mouseClick(target, Qt::RightButton, {}, QPoint(5, 5));
            menuShown = frame->EditMenu()->isVisible();
            break;
        }
    });
    QElapsedTimer timer;
    timer.start();
    QVERIFY(frame->ExecuteCommand(cmd::Preview));
    QVERIFY2(timer.elapsed() < 5000, "the key or click ended the preview");
    QCoreApplication::processEvents();
    QVERIFY(!doc.IsModified());
    for (int i = 0; i < doc.FrameCount(); ++i)
        QCOMPARE(std::string(reinterpret_cast<const char*>(doc.Page(i).TextRow(0)),
                             doc.Page(i).Width()),
                 before[i]);
    QCOMPARE(view->Session().CurrentTool(), tool);
    QVERIFY(!menuShown);
    QVERIFY(!frame->EditMenu()->isVisible());
}

void AnimationPreviewTest::singleFrameDoesNotPlay() {
    CCellscribeDoc doc;
    MakeTimed(doc, {1});
    FakeClock clock;
    ShownLog log(clock);
    doc.AddObserver(&log);
    CAnimationPreview preview(doc, clock);
    preview.SetIdleWait([&clock](long long) { ++clock.now; });
    preview.Play(10, false);
    doc.RemoveObserver(&log);
    QVERIFY(log.shown.empty());
}

void AnimationPreviewTest::commandDuringThePreviewStartsNoSecondOne() {
    testing_gui::Editor editor;
    QVERIFY(editor.Start());
    CCellscribeDoc& doc = editor.app->Document();
    MakeTimed(doc, {50, 50, 50});
    doc.SwitchToFrame(2, true, true);
    CMainFrame* frame = editor.app->MainFrame();
    FakeClock clock;
    ShownLog log(clock);
    doc.AddObserver(&log);
    std::size_t shownBefore = 0, shownAfter = 0;
    QTimer::singleShot(20, [&] {
        shownBefore = log.shown.size();
        frame->ExecuteCommand(cmd::Preview); // as a shortcut pressed during the preview would
        shownAfter = log.shown.size();
        QTest::mouseClick(frame->View()->viewport(), Qt::LeftButton);
    });
    QVERIFY(frame->ExecuteCommand(cmd::Preview));
    doc.RemoveObserver(&log);
    QVERIFY(shownBefore > 0);
    QCOMPARE(shownAfter, shownBefore);
    QCOMPARE(doc.CurrentFrame(), 2);
    QCOMPARE(log.shown.back().first, 2);
    doc.SetModifiedFlag(false);
    for (int i = 0; i < doc.FrameCount(); ++i)
        doc.Page(i).MarkSaved(false);
}

QTEST_MAIN(AnimationPreviewTest)
#include "AnimationPreviewTest.moc"
