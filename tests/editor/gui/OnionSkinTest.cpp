// The onion skin: the previous frame (and, as an option, the next one) drawn
// faintly in the current frame's empty cells by the canvas painter, off at
// start, never in the document; its View menu commands and shortcut.
#include <QAction>
#include <QDir>
#include <QMenuBar>
#include <QtTest>

#include "GuiTestHelpers.h"
#include "app/CellscribeApp.h"
#include "command/CommandIds.h"
#include "document/CellscribeDoc.h"
#include "frame/MainFrame.h"
#include "page/AnsiPage.h"
#include "page/CellAttr.h"
#include "settings/OptionsModel.h"
#include "view/CellscribeView.h"

using namespace testing_gui;

namespace {

CellAttr Colours(int fg, int bg, int bold = 0) {
    CellAttr a;
    a.foreground = fg;
    a.background = bg;
    a.bold = bold;
    return a;
}

void Put(CAnsiPage& page, int column, int row, const char* bytes, const CellAttr& attr) {
    for (int i = 0; bytes[i]; ++i)
        page.SetCell(column + i, row, static_cast<std::uint8_t>(bytes[i]), attr);
}

const char* const kFullBlock = "\xa8\x80";

// Three frames, each with a full block of its own colour in its own place;
// the middle one also has a blank on blue under the first frame's block.
void MakeFrames(CCellscribeDoc& doc) {
    DocumentOptions o;
    o.pageWidth = 12;
    o.pageHeight = 2;
    doc.NewDocument(o);
    QVERIFY(doc.InsertFrames(2, true, false));
    Put(doc.Page(0), 0, 0, kFullBlock, Colours(1, 0, 1)); // bright red, cells 0-1
    Put(doc.Page(0), 0, 1, kFullBlock, Colours(1, 0, 1));
    Put(doc.Page(1), 4, 0, kFullBlock, Colours(2, 0, 1)); // bright green, cells 4-5
    Put(doc.Page(1), 0, 1, "  ", Colours(7, 4));          // blanks on blue
    Put(doc.Page(2), 8, 0, kFullBlock, Colours(4, 0, 1)); // bright blue, cells 8-9
}

// The cell rectangle of cells [col, col + n) of row `row` at cell width 8.
QRect Cells(int col, int n, int row) {
    return QRect(col * 8, row * 16, n * 8, 16);
}

int Mismatches(const QImage& image, const QRect& r, QRgb colour) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (image.pixel(x, y) != colour) ++n;
    return n;
}

// Every pixel of `r` a faint form of `rgb`: the channels `rgb` has between
// `low` and `high`, the others 0.
bool FaintEverywhere(const QImage& image, const QRect& r, QRgb rgb, int low, int high) {
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            const int channels[3][2] = {{qRed(p), qRed(rgb)},
                                        {qGreen(p), qGreen(rgb)},
                                        {qBlue(p), qBlue(rgb)}};
            for (const auto& c : channels) {
                if (c[1] == 0 && c[0] != 0) return false;
                if (c[1] != 0 && (c[0] < low || c[0] > high)) return false;
            }
        }
    return true;
}

const QRgb kBlack = 0xFF000000u;

} // namespace

class OnionSkinTest : public QObject {
    Q_OBJECT
  private slots:
    void previousFrameShowsFaintlyInEmptyCells();
    void nextFrameOnlyWhenAsked();
    void firstFrameHasNothingUnderIt();
    void commandsShortcutAndMenu();
    void screenshot();

  private:
    struct Canvas {
        CCellscribeDoc doc;
        CAppOptions options;
        std::unique_ptr<COptionsModel> model;
        std::unique_ptr<CCellscribeView> view;
        Canvas() {
            MakeFrames(doc);
            options.CanvasMode = 3;
            options.FixGridSize = 8;
            options.ShowGrid = 0;
            model = std::make_unique<COptionsModel>(options);
            view = std::make_unique<CCellscribeView>(doc, *model);
            view->RecalcLayout(0, 0, true);
        }
        QImage Pixels() { return view->RenderPagePixels(QRect(0, 0, 12 * 8, 2 * 16)); }
    };
};

void OnionSkinTest::previousFrameShowsFaintlyInEmptyCells() {
    Canvas c;
    c.doc.SwitchToFrame(1, false, false);
    c.doc.SetModifiedFlag(false);
    const std::string before = c.doc.SaveToBytes(AnsiOutputOptions());
    QVERIFY(!c.view->OnionSkin()); // off at start
    const QImage off = c.Pixels();
    QCOMPARE(Mismatches(off, Cells(0, 2, 0), kBlack), 0);

    c.view->SetOnionSkin(true, false);
    const QImage on = c.Pixels();
    // Frame 0's block, faint, where frame 1 is empty.
    QVERIFY(FaintEverywhere(on, Cells(0, 2, 0), 0xFFFF0000u, 40, 140));
    // Frame 1's own cells as they were: its block, and the blanks on blue
    // that hide frame 0's second block.
    QCOMPARE(Mismatches(on, Cells(4, 2, 0), 0xFF000000u | kPalette[10]), 0);
    QCOMPARE(Mismatches(on, Cells(0, 2, 1), 0xFF000000u | kPalette[4]), 0);
    // The next frame stays out; everything else is as without the skin.
    QCOMPARE(Mismatches(on, Cells(8, 2, 0), kBlack), 0);
    QCOMPARE(Mismatches(on, Cells(2, 10, 1), kBlack), 0);
    // Painted only: the document is what it was.
    QCOMPARE(c.doc.SaveToBytes(AnsiOutputOptions()), before);
    QVERIFY(!c.doc.IsModified());

    c.view->SetOnionSkin(false, false);
    QVERIFY(c.Pixels() == off);
}

void OnionSkinTest::nextFrameOnlyWhenAsked() {
    Canvas c;
    c.doc.SwitchToFrame(1, false, false);
    c.view->SetOnionSkin(true, true);
    const QImage image = c.Pixels();
    QVERIFY(FaintEverywhere(image, Cells(8, 2, 0), 0xFF0000FFu, 20, 100));
    QVERIFY(FaintEverywhere(image, Cells(0, 2, 0), 0xFFFF0000u, 40, 140));
    // The next frame is fainter than the previous one.
    QVERIFY(qBlue(image.pixel(8 * 8 + 1, 1)) < qRed(image.pixel(1, 1)));
    // On the last frame there is no next frame.
    c.doc.SwitchToFrame(2, false, false);
    const QImage last = c.Pixels();
    QVERIFY(FaintEverywhere(last, Cells(4, 2, 0), 0xFF00FF00u, 40, 140));
    QCOMPARE(Mismatches(last, Cells(0, 2, 0), kBlack), 0);
}

void OnionSkinTest::firstFrameHasNothingUnderIt() {
    Canvas c;
    c.doc.SwitchToFrame(0, false, false);
    const QImage off = c.Pixels();
    c.view->SetOnionSkin(true, false);
    QVERIFY(c.Pixels() == off);
}

void OnionSkinTest::commandsShortcutAndMenu() {
    Editor editor;
    QVERIFY(editor.Start());
    CMainFrame* frame = editor.app->MainFrame();
    CCellscribeView* view = frame->View();
    QVERIFY(!view->OnionSkin());
    QVERIFY(frame->ExecuteCommand(cmd::ViewOnionSkin));
    QVERIFY(view->OnionSkin());
    QVERIFY(!view->OnionNext());
    QVERIFY(frame->ExecuteCommand(cmd::ViewOnionNext));
    QVERIFY(view->OnionSkin() && view->OnionNext());
    QVERIFY(frame->ExecuteCommand(cmd::ViewOnionSkin));
    QVERIFY(!view->OnionSkin());
    // Asking for the next frame turns the skin on.
    QVERIFY(frame->ExecuteCommand(cmd::ViewOnionNext));
    QVERIFY(frame->ExecuteCommand(cmd::ViewOnionNext));
    QVERIFY(view->OnionSkin() && view->OnionNext());

    auto* action = frame->findChild<QAction*>(QStringLiteral("Command%1").arg(cmd::ViewOnionSkin));
    QVERIFY(action);
    QCOMPARE(action->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O));
    QVERIFY(action->text().startsWith(QStringLiteral("洋葱皮(&O)")));
    QVERIFY(action->text().endsWith(QStringLiteral("Ctrl+Shift+O")));
    // In the View menu, the fourth of the menu bar.
    const QList<QAction*> top = frame->menuBar()->actions();
    QVERIFY(top.size() > 3 && top.at(3)->menu());
    QVERIFY(top.at(3)->menu()->actions().contains(action));
    // The key reaches the command while the canvas has the focus.
    frame->show();
    frame->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(frame));
    view->setFocus();
    const bool before = view->OnionSkin();
    QTest::keyClick(view->viewport(), Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(view->OnionSkin(), !before);
    // Not stored: a new start has it off.
    QVERIFY(editor.Close());
    QVERIFY(editor.Start());
    QVERIFY(!editor.app->MainFrame()->View()->OnionSkin());
}

void OnionSkinTest::screenshot() {
    Editor editor;
    QVERIFY(editor.Start({QStringLiteral(CELLSCRIBE_SOURCE_DIR "/examples/night-harbour.ced")}));
    CMainFrame* frame = editor.app->MainFrame();
    frame->resize(900, 600);
    frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(frame));
    editor.app->Document().SwitchToFrame(4, false, false);
    QVERIFY(frame->ExecuteCommand(cmd::ViewOnionSkin));
    QTest::qWait(50);
    const QString dir = QStringLiteral(CELLSCRIBE_BINARY_DIR "/screenshots");
    QDir().mkpath(dir);
    QVERIFY(frame->grab().save(dir + "/onion-skin.png"));
    editor.app->Document().SetModifiedFlag(false);
}

QTEST_MAIN(OnionSkinTest)
#include "OnionSkinTest.moc"
