// The animation bar's list: row height, clicks with Shift and Ctrl, move and
// copy drops (order, selection, and the view editing the document's current
// page afterwards), thumbnails that follow edits, and the timing label.
#include <QMimeData>
#include <QScrollBar>
#include <QtTest>

#include "GuiTestHelpers.h"
#include "app/CellscribeApp.h"
#include "command/CommandIds.h"
#include "document/CellscribeDoc.h"
#include "frame/MainFrame.h"
#include "frame/AnimateList.h"
#include "page/AnsiPage.h"
#include "render/ViewFonts.h"
#include "settings/OptionsModel.h"
#include "view/CellscribeView.h"

namespace {

using Frames = std::vector<int>;

// Frames 'a', 'b', ... in cell (0, 0).
void MakeLettered(CCellscribeDoc& doc, int frames, int width = 80, int height = 24) {
    DocumentOptions options;
    options.pageWidth = width;
    options.pageHeight = height;
    doc.NewDocument(options);
    if (frames > 1) doc.InsertFrames(frames - 1, true, false);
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

// The bar with a viewport `width` pixels wide.
void SizeViewport(CAnimateList& list, int width, int height) {
    list.resize(400, 400);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    const QSize extra = list.size() - list.viewport()->size();
    list.resize(width + extra.width(), height + extra.height());
    QTRY_COMPARE(list.viewport()->width(), width);
}

QPoint RowCentre(const CAnimateList& list, int index) {
    return list.RowRect(index).topLeft() + QPoint(20, list.RowHeight() / 2);
}

Qt::KeyboardModifiers ModifiersOf(char c) {
    if (c == 's') return Qt::ShiftModifier;
    if (c == 'c') return Qt::ControlModifier;
    return Qt::NoModifier;
}

} // namespace

class AnimateListTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { InstallFontSubstitutions(); }
    void rowHeight_data();
    void rowHeight();
    void clicks_data();
    void clicks();
    void rightPress();
    void moveDrop();
    void copyDrop();
    void thumbnailFollowsEdits();
    void timingAndNumberLabels();
    void scrollRange();
    void frameCommandsTakeTheBarsSelection();
    void dropsFromElsewhereAreRefused();
};

void AnimateListTest::rowHeight_data() {
    QTest::addColumn<int>("pageWidth");
    QTest::addColumn<int>("pageHeight");
    QTest::addColumn<int>("clientWidth");
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("doubleWidth"); // after the page became twice as wide
    QTest::newRow("80 x 24 in 120 pixels") << 80 << 24 << 120 << 72 << 36;
    QTest::newRow("80 x 24 in 101 pixels rounds up") << 80 << 24 << 101 << 61 << 30;
    QTest::newRow("40 x 40 in 150 pixels") << 40 << 40 << 150 << 300 << 150;
}

void AnimateListTest::rowHeight() {
    QFETCH(int, pageWidth);
    QFETCH(int, pageHeight);
    QFETCH(int, clientWidth);
    QFETCH(int, expected);
    QFETCH(int, doubleWidth);
    CCellscribeDoc doc;
    COptionsModel options;
    MakeLettered(doc, 3, pageWidth, pageHeight);
    CAnimateList list(doc, options);
    SizeViewport(list, clientWidth, 400);
    QCOMPARE(list.RowHeight(), expected);
    // A new page size is a reload.
    doc.ResizeAll(pageWidth * 2, pageHeight);
    QCOMPARE(list.RowHeight(), doubleWidth);
}

void AnimateListTest::clicks_data() {
    // Each click is "<modifier><frame>": 'n' none, 's' Shift, 'c' Ctrl.
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<Frames>("selected");
    QTest::addColumn<int>("current");
    QTest::newRow("plain click") << QStringList{"n3"} << Frames{3} << 3;
    QTest::newRow("shift after 5 and 2") << QStringList{"n5", "s2"} << Frames{2, 3, 4, 5} << 5;
    QTest::newRow("ctrl on the only selected keeps it")
        << QStringList{"n4", "c4"} << Frames{4} << 4;
    QTest::newRow("ctrl adds") << QStringList{"n1", "c3", "c5"} << Frames{1, 3, 5} << 1;
    QTest::newRow("ctrl on one of several deselects")
        << QStringList{"n1", "c3", "c5", "c3"} << Frames{1, 5} << 1;
    QTest::newRow("plain click on a selected one selects it alone")
        << QStringList{"n1", "c3", "n3"} << Frames{3} << 3;
    QTest::newRow("below the last frame nothing") << QStringList{"n2", "n40"} << Frames{2} << 2;
}

void AnimateListTest::clicks() {
    QFETCH(QStringList, clicks);
    QFETCH(Frames, selected);
    QFETCH(int, current);
    CCellscribeDoc doc;
    COptionsModel options;
    MakeLettered(doc, 8, 20, 6);
    CAnimateList list(doc, options);
    SizeViewport(list, 100, 700); // rows of 60 pixels, all eight visible
    QCOMPARE(list.RowHeight(), 60);
    for (const QString& click : clicks) {
        const int frame = click.mid(1).toInt();
        const QPoint at = frame < doc.FrameCount() ? RowCentre(list, frame)
                                                   : QPoint(20, list.viewport()->height() - 2);
        QTest::mouseClick(list.viewport(), Qt::LeftButton, ModifiersOf(click.at(0).toLatin1()), at);
    }
    QCOMPARE(list.SelectedFrames(), selected);
    QCOMPARE(doc.CurrentFrame(), current);
}

void AnimateListTest::rightPress() {
    CCellscribeDoc doc;
    COptionsModel options;
    MakeLettered(doc, 6, 20, 6);
    CAnimateList list(doc, options);
    SizeViewport(list, 100, 500);
    QPoint menuAt(-1, -1);
    list.SetMenuHandler([&menuAt](const QPoint& at) { menuAt = at; });
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, RowCentre(list, 1));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::ControlModifier, RowCentre(list, 2));
    // On a selected frame the selection stays; the menu opens at the pointer.
    QTest::mouseClick(list.viewport(), Qt::RightButton, Qt::NoModifier, RowCentre(list, 2));
    QCOMPARE(list.SelectedFrames(), (Frames{1, 2}));
    QCOMPARE(menuAt, list.viewport()->mapToGlobal(RowCentre(list, 2)));
    QCOMPARE(doc.CurrentFrame(), 1);
    // On another frame it selects and shows that one.
    QTest::mouseClick(list.viewport(), Qt::RightButton, Qt::NoModifier, RowCentre(list, 4));
    QCOMPARE(list.SelectedFrames(), Frames{4});
    QCOMPARE(doc.CurrentFrame(), 4);
}

void AnimateListTest::moveDrop() {
    CCellscribeDoc doc;
    COptionsModel options;
    MakeLettered(doc, 5, 20, 6);
    CCellscribeView view(doc, options);
    CAnimateList list(doc, options);
    SizeViewport(list, 100, 500);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, RowCentre(list, 1));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::ControlModifier, RowCentre(list, 3));
    view.Session().MoveCaretTo(5, 2, CEditSession::CaretCell::AsGiven);
    doc.SetModifiedFlag(false);

    list.DropSelection(4, false);

    QCOMPARE(Letters(doc), std::string("acbde"));
    QCOMPARE(list.SelectedFrames(), (Frames{2, 3}));
    QCOMPARE(list.DropMark(), -1);
    QVERIFY(doc.IsModified());
    // The current index stays; the view now edits the page standing there,
    // and the page that was edited kept its caret.
    QCOMPARE(doc.CurrentFrame(), 1);
    QCOMPARE(doc.Page(2).caretX, 5);
    QCOMPARE(doc.Page(2).caretY, 2);
    QCOMPARE(view.Session().CaretX(), doc.CurrentPage().caretX);
    view.Session().MoveCaretTo(1, 0, CEditSession::CaretCell::AsGiven);
    view.TypeBytes("#");
    QCOMPARE(doc.Page(1).Byte(1, 0), std::uint8_t('#'));
    QCOMPARE(doc.Page(1).Byte(0, 0), std::uint8_t('c'));
    QCOMPARE(doc.Page(2).Byte(1, 0), std::uint8_t(' '));
}

void AnimateListTest::copyDrop() {
    CCellscribeDoc doc;
    COptionsModel options;
    MakeLettered(doc, 5, 20, 6);
    CCellscribeView view(doc, options);
    CAnimateList list(doc, options);
    SizeViewport(list, 100, 500);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, RowCentre(list, 3));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::ControlModifier, RowCentre(list, 4));
    view.Session().MoveCaretTo(7, 3, CEditSession::CaretCell::AsGiven);

    list.DropSelection(1, true);

    QCOMPARE(Letters(doc), std::string("adebcde"));
    QCOMPARE(list.SelectedFrames(), (Frames{1, 2}));
    QCOMPARE(doc.CurrentFrame(), 1);
    // The page that was edited ('d', now at 5) kept the caret it had.
    QCOMPARE(doc.Page(5).caretX, 7);
    QCOMPARE(doc.Page(5).caretY, 3);
    view.Session().MoveCaretTo(2, 0, CEditSession::CaretCell::AsGiven);
    view.TypeBytes("*");
    QCOMPARE(doc.Page(1).Byte(2, 0), std::uint8_t('*'));
    QCOMPARE(doc.Page(5).Byte(2, 0), std::uint8_t(' ')); // the copy is a page of its own
    QVERIFY(list.verticalScrollBar()->maximum() >= 0);
}

void AnimateListTest::thumbnailFollowsEdits() {
    CCellscribeDoc doc;
    COptionsModel options;
    MakeLettered(doc, 4, 20, 6);
    CCellscribeView view(doc, options);
    CAnimateList list(doc, options);
    SizeViewport(list, 100, 400);
    doc.SwitchToFrame(2, true, true);
    QApplication::processEvents();
    const QImage before = list.viewport()->grab().toImage();
    CellAttr red;
    red.background = 1;
    view.Session().SetCurrentAttr(red);
    view.Session().MoveCaretTo(4, 2, CEditSession::CaretCell::AsGiven);
    view.TypeBytes("    ");
    QApplication::processEvents();
    const QImage after = list.viewport()->grab().toImage();
    QCOMPARE(after.size(), before.size());
    const QRect row2 = list.RowRect(2).intersected(list.viewport()->rect());
    int changedInRow = 0, changedElsewhere = 0;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            if (after.pixel(x, y) != before.pixel(x, y))
                ++(row2.contains(x, y) ? changedInRow : changedElsewhere);
    // Four cells of 4 x 8 pixels (89 pixels for 20 columns) turned red.
    QVERIFY2(changedInRow >= 4 * 4 * 8, "the red cells appear in frame 3's thumbnail");
    QCOMPARE(changedElsewhere, 0);
}

void AnimateListTest::timingAndNumberLabels() {
    CCellscribeDoc doc;
    COptionsModel options;
    MakeLettered(doc, 2, 20, 6);
    doc.Page(0).timing = 0;
    doc.Page(1).timing = 7;
    CAnimateList list(doc, options);
    SizeViewport(list, 100, 300);
    QApplication::processEvents();
    const QImage image = list.viewport()->grab().toImage();
    // Text is smoothed against the black thumbnail: count pixels of the hue.
    auto count = [&image](const QRect& r, bool yellow) {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                const QColor c = image.pixelColor(x, y);
                const bool redHigh = c.red() > 150;
                if (c.green() > 150 && c.blue() < 60 && redHigh == yellow) ++n;
            }
        return n;
    };
    const bool yellow = true, green = false;
    for (int frame = 0; frame < 2; ++frame) {
        const QRect row = list.RowRect(frame).adjusted(0, 0, 0, -5);
        const QRect left(row.left(), row.top(), row.width() / 2, row.height());
        const QRect right(row.left() + row.width() / 2, row.top(), row.width() / 2, row.height());
        QVERIFY2(count(left, yellow) > 5, "the timing in yellow at the bottom left");
        QCOMPARE(count(right, yellow), 0);
        QVERIFY2(count(right, green) > 5, "the number in green at the bottom right");
        QCOMPARE(count(left, green), 0);
    }
}

void AnimateListTest::scrollRange() {
    CCellscribeDoc doc;
    COptionsModel options;
    MakeLettered(doc, 20, 20, 6);
    CAnimateList list(doc, options);
    SizeViewport(list, 100, 250); // rows of 60: a page of 4
    QScrollBar* bar = list.verticalScrollBar();
    QCOMPARE(bar->pageStep(), 4);
    QCOMPARE(bar->maximum(), 16);
    doc.SwitchToFrame(10, true, true);
    QCOMPARE(list.ScrollPosition(), 7); // frame 10 is the last fully visible row
    doc.SwitchToFrame(3, true, true);
    QCOMPARE(list.ScrollPosition(), 3);
    // Wheel towards the user: three lines down when a page holds three.
    QWheelEvent wheel(QPointF(20, 20), list.viewport()->mapToGlobal(QPointF(20, 20)), QPoint(),
                      QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(list.viewport(), &wheel);
    const int lines = QApplication::wheelScrollLines();
    QCOMPARE(list.ScrollPosition(), 3 + (lines != 0 && lines <= 4 ? lines : 4));
    doc.DeleteFrames({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
    QCOMPARE(bar->maximum(), 0);
    QCOMPARE(list.SelectedFrames(), Frames{2});
}

void AnimateListTest::frameCommandsTakeTheBarsSelection() {
    testing_gui::Editor editor;
    QVERIFY(editor.Start());
    CCellscribeDoc& doc = editor.app->Document();
    MakeLettered(doc, 6, 20, 6);
    CMainFrame* frame = editor.app->MainFrame();
    QVERIFY(frame->ExecuteCommand(cmd::ViewAnimationBar));
    CAnimateList* list = frame->AnimateList();
    QVERIFY(list);
    QTRY_VERIFY(list->RowHeight() > 0);
    list->EnsureVisible(0);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, RowCentre(*list, 1));
    list->EnsureVisible(3);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, RowCentre(*list, 3));
    QCOMPARE(list->SelectedFrames(), (Frames{1, 3}));
    QCOMPARE(frame->SelectedFrames(), (Frames{1, 3}));
    // The frames hold letters: the deletion asks once, for both.
    testing_gui::MessageRecorder messages(QMessageBox::Yes);
    QVERIFY(frame->ExecuteCommand(cmd::DeleteFrames));
    QCOMPARE(int(messages.requests.size()), 1);
    QCOMPARE(Letters(doc), std::string("acef"));
    QCOMPARE(list->SelectedFrames(), Frames{doc.CurrentFrame()});
    doc.SetModifiedFlag(false);
    for (int i = 0; i < doc.FrameCount(); ++i)
        doc.Page(i).MarkSaved(false);
}

void AnimateListTest::dropsFromElsewhereAreRefused() {
    CCellscribeDoc doc;
    COptionsModel options;
    MakeLettered(doc, 4, 20, 6);
    CAnimateList list(doc, options);
    SizeViewport(list, 100, 300);
    // Private data that no drag of this bar started (another editor, a block)
    // carries no frames: the bar takes none of it.
    QMimeData data;
    data.setData(QStringLiteral("application/x-cellscribe-private"), QByteArray(1, '\0'));
    QDragEnterEvent enter(QPoint(20, 70), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                          Qt::NoModifier);
    QApplication::sendEvent(list.viewport(), &enter);
    QVERIFY(!enter.isAccepted());
    QDropEvent drop(QPointF(20, 70), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                    Qt::NoModifier);
    QApplication::sendEvent(list.viewport(), &drop);
    QVERIFY(!drop.isAccepted());
    QCOMPARE(Letters(doc), std::string("abcd"));
    QCOMPARE(list.DropMark(), -1);
}

QTEST_MAIN(AnimateListTest)
#include "AnimateListTest.moc"
