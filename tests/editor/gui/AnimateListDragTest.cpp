// Drag and drop in the animation bar through a real X server: the pointer is
// moved by xdotool, so the drag runs the window system's own loop, with the
// drop mark, the move, and the copy with Ctrl.
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

#include "document/CellscribeDoc.h"
#include "frame/AnimateList.h"
#include "page/AnsiPage.h"
#include "render/ViewFonts.h"
#include "settings/OptionsModel.h"

namespace {

using Frames = std::vector<int>;

void MakeLettered(CCellscribeDoc& doc, int frames) {
    DocumentOptions options;
    options.pageWidth = 20;
    options.pageHeight = 6;
    doc.NewDocument(options);
    doc.InsertFrames(frames - 1, true, false);
    for (int i = 0; i < frames; ++i)
        doc.Page(i).SetByte(0, 0, static_cast<std::uint8_t>('a' + i));
    doc.SwitchToFrame(0, true, true);
}

std::string Letters(const CCellscribeDoc& doc) {
    std::string s;
    for (int i = 0; i < doc.FrameCount(); ++i)
        s.push_back(static_cast<char>(doc.Page(i).Byte(0, 0)));
    return s;
}

// Presses at `from`, moves in steps to `to` and releases there, holding Ctrl
// for the release when asked.
void DragWithXdotool(const QPoint& from, const QPoint& to, bool ctrl) {
    QString script = QStringLiteral("sleep 0.3; xdotool mousemove %1 %2; sleep 0.1; "
                                    "xdotool mousedown 1; sleep 0.1; ")
                         .arg(from.x())
                         .arg(from.y());
    for (int i = 1; i <= 8; ++i) {
        const QPoint p = from + (to - from) * i / 8;
        script += QStringLiteral("xdotool mousemove %1 %2; sleep 0.1; ").arg(p.x()).arg(p.y());
    }
    if (ctrl)
        script += QStringLiteral("xdotool keydown ctrl; xdotool mousemove %1 %2; sleep 0.2; ")
                      .arg(to.x())
                      .arg(to.y() + 1);
    script += QStringLiteral("xdotool mouseup 1; ");
    if (ctrl) script += QStringLiteral("xdotool keyup ctrl; ");
    QProcess::startDetached(QStringLiteral("sh"), {QStringLiteral("-c"), script});
}

} // namespace

class AnimateListDragTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void dragMovesTheSelectedFrames();
    void dragWithCtrlCopiesThem();

  private:
    void ShowList(CAnimateList& list);
};

void AnimateListDragTest::initTestCase() {
    InstallFontSubstitutions();
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty(),
             "xdotool is missing: run scripts/setup.sh");
    QVERIFY2(QGuiApplication::platformName() == QStringLiteral("xcb"),
             "this test needs a real X server (ctest runs it under xvfb-run)");
}

void AnimateListDragTest::ShowList(CAnimateList& list) {
    list.setWindowFlag(Qt::FramelessWindowHint);
    list.move(0, 0);
    list.resize(120, 420);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QTRY_VERIFY(list.RowHeight() > 0);
}

void AnimateListDragTest::dragMovesTheSelectedFrames() {
    CCellscribeDoc doc;
    COptionsModel options;
    MakeLettered(doc, 5);
    CAnimateList list(doc, options);
    ShowList(list);
    const int rh = list.RowHeight();
    QWidget* vp = list.viewport();
    QTest::mouseClick(vp, Qt::LeftButton, Qt::NoModifier, QPoint(30, rh + rh / 2));
    QTest::mouseClick(vp, Qt::LeftButton, Qt::ControlModifier, QPoint(30, 3 * rh + rh / 2));
    QCOMPARE(list.SelectedFrames(), (Frames{1, 3}));
    // From frame 3 to just below the boundary before frame 4: mark 4.
    DragWithXdotool(vp->mapToGlobal(QPoint(30, 3 * rh + rh / 2)),
                    vp->mapToGlobal(QPoint(30, 4 * rh + 3)), false);
    QTRY_COMPARE_WITH_TIMEOUT(Letters(doc), std::string("acbde"), 15000);
    QCOMPARE(list.SelectedFrames(), (Frames{2, 3}));
    QCOMPARE(list.DropMark(), -1);
    QCOMPARE(doc.FrameCount(), 5);
}

void AnimateListDragTest::dragWithCtrlCopiesThem() {
    CCellscribeDoc doc;
    COptionsModel options;
    MakeLettered(doc, 4);
    CAnimateList list(doc, options);
    ShowList(list);
    const int rh = list.RowHeight();
    QWidget* vp = list.viewport();
    QTest::mouseClick(vp, Qt::LeftButton, Qt::NoModifier, QPoint(30, rh / 2));
    // Frame 0 to the boundary before frame 2: a copy at 2.
    DragWithXdotool(vp->mapToGlobal(QPoint(30, rh / 2)), vp->mapToGlobal(QPoint(30, 2 * rh + 3)),
                    true);
    QTRY_COMPARE_WITH_TIMEOUT(Letters(doc), std::string("abacd"), 15000);
    QCOMPARE(list.SelectedFrames(), Frames{2});
    QCOMPARE(doc.CurrentFrame(), 2);
}

QTEST_MAIN(AnimateListDragTest)
#include "AnimateListDragTest.moc"
