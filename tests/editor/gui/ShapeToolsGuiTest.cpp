// The half-block pixel tool, the line and rectangle tools and mirror drawing
// in the real main frame: mouse events on the view choose the half of a cell
// and the button's colour, the rectangle shows while the button is held, and
// the mirror axes show as guide lines. With CELLSCRIBE_SHOTS set to a
// folder, the view is saved there as PNGs at each of these moments.
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolButton>
#include <QtTest>

#include "GuiTestHelpers.h"
#include "app/CellscribeApp.h"
#include "command/CommandIds.h"
#include "frame/MainFrame.h"
#include "frame/ToolboxBar.h"
#include "page/AnsiPage.h"
#include "page/UndoLog.h"
#include "session/EditSession.h"
#include "tools/HalfBlock.h"
#include "edit/Mirror.h"
#include "view/CellscribeView.h"

using namespace testing_gui;

namespace {

void Save(QWidget* w, const char* name) {
    const QByteArray dir = qgetenv("CELLSCRIBE_SHOTS");
    if (dir.isEmpty()) return;
    w->grab().save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + QLatin1String(name));
}

void Send(QWidget* target, QEvent::Type type, const QPoint& at, Qt::MouseButton button,
          Qt::MouseButtons buttons) {
    QMouseEvent e(type, QPointF(at), target->mapToGlobal(QPointF(at)), button, buttons,
                  Qt::NoModifier);
    QApplication::sendEvent(target, &e);
}

CellAttr Colours(int foreground, int background, int bold) {
    CellAttr a;
    a.foreground = foreground;
    a.background = background;
    a.bold = bold;
    return a;
}

} // namespace

class ShapeToolsGuiTest : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void halfBlocksTakeTheHalfUnderThePointerAndTheButtonsColour();
    void theRectangleShowsWhileDraggingAndUndoesAtOnce();
    void aMirroredStrokeDrawsItsImagesAndTheGuideLines();
    void theToolboxOffersTheNewToolsAsRadioButtons();

  private:
    CMainFrame* frame() { return editor_->app->MainFrame(); }
    CEditSession& session() { return editor_->app->Session(); }
    CCellscribeView* view() { return frame()->View(); }
    // The centre of a cell's upper or lower half on the viewport.
    QPoint Half(int column, int row, bool lower) {
        const int w = view()->CellWidth();
        return QPoint(column * w + w / 2, row * 2 * w + (lower ? w + w / 2 : w / 2));
    }
    void Drag(Qt::MouseButton button, const std::vector<QPoint>& path, bool release = true) {
        QWidget* vp = view()->viewport();
        Send(vp, QEvent::MouseButtonPress, path.front(), button, button);
        for (std::size_t i = 1; i < path.size(); ++i)
            Send(vp, QEvent::MouseMove, path[i], Qt::NoButton, button);
        if (release) Send(vp, QEvent::MouseButtonRelease, path.back(), button, Qt::NoButton);
    }
    Editor* editor_ = nullptr;
};

void ShapeToolsGuiTest::init() {
    editor_ = new Editor;
    QVERIFY(editor_->Start());
    frame()->show();
    QVERIFY(QTest::qWaitForWindowExposed(frame()));
    QVERIFY(view()->CellWidth() > 0);
}

void ShapeToolsGuiTest::cleanup() {
    editor_->Stop();
    delete editor_;
    editor_ = nullptr;
}

void ShapeToolsGuiTest::halfBlocksTakeTheHalfUnderThePointerAndTheButtonsColour() {
    QVERIFY(frame()->ExecuteCommand(cmd::ToolHalfBlock));
    // Dark blue on red: an upper half is a background, which has no bright colours.
    session().SetCurrentAttr(Colours(1, 4, 0));
    const CAnsiPage& page = session().Page();
    // Left button, upper half of cell 0, dragged along to cell 11: pixels 0-5 of row 0.
    Drag(Qt::LeftButton, {Half(0, 1, false), Half(11, 1, false)});
    for (int px = 0; px < 6; ++px)
        QCOMPARE(halfblock::ColourAt(page, px, 2), 1);
    QCOMPARE(halfblock::ColourAt(page, 0, 3), 0);
    QCOMPARE(page.Byte(0, 1), std::uint8_t(0xA8));
    QCOMPARE(page.Byte(1, 1), std::uint8_t(0x7B));
    // Right button paints the background colour and keeps the tool.
    Drag(Qt::RightButton, {Half(0, 1, true), Half(11, 1, true)});
    QCOMPARE(session().CurrentTool(), int(cmd::ToolHalfBlock));
    for (int px = 0; px < 6; ++px) {
        QCOMPARE(halfblock::ColourAt(page, px, 2), 1);
        QCOMPARE(halfblock::ColourAt(page, px, 3), 4);
    }
    // A small picture: a green diagonal down to the right (bright where it is a lower half).
    session().SetCurrentAttr(Colours(2, 0, 1));
    Drag(Qt::LeftButton, {Half(0, 3, false), Half(16, 7, true)});
    QCOMPARE(halfblock::ColourAt(page, 0, 6), 2);
    QCOMPARE(halfblock::ColourAt(page, 1, 7), 10);
    QCOMPARE(halfblock::ColourAt(page, 8, 15), 10);
    QTest::qWait(50);
    Save(view(), "half-blocks.png");
    QVERIFY(frame()->ExecuteCommand(cmd::EditUndo));
    QCOMPARE(halfblock::ColourAt(page, 8, 15), 0);
    QCOMPARE(halfblock::ColourAt(page, 0, 3), 4);
}

void ShapeToolsGuiTest::theRectangleShowsWhileDraggingAndUndoesAtOnce() {
    QVERIFY(frame()->ExecuteCommand(cmd::ToolRectangle));
    frame()->ToolboxContents()->PenCharBox()->setText(QStringLiteral("#"));
    const CAnsiPage& page = session().Page();
    Drag(Qt::LeftButton, {Half(2, 2, false), Half(30, 9, false), Half(12, 6, false)}, false);
    // Held: the outline from (2, 2) to (12, 6) and nothing of the larger one.
    QCOMPARE(page.Byte(2, 2), std::uint8_t('#'));
    QCOMPARE(page.Byte(12, 6), std::uint8_t('#'));
    QCOMPARE(page.Byte(7, 4), std::uint8_t(' '));
    QCOMPARE(page.Byte(30, 9), std::uint8_t(' '));
    QCOMPARE(page.Byte(20, 2), std::uint8_t(' '));
    QTest::qWait(50);
    Save(view(), "rectangle-preview.png");
    Send(view()->viewport(), QEvent::MouseButtonRelease, Half(12, 6, false), Qt::LeftButton,
         Qt::NoButton);
    QCOMPARE(page.UndoLog().StepCount(), 1);
    QVERIFY(frame()->ExecuteCommand(cmd::EditUndo));
    QCOMPARE(page.Byte(2, 2), std::uint8_t(' '));
    QCOMPARE(page.Byte(12, 6), std::uint8_t(' '));
}

void ShapeToolsGuiTest::aMirroredStrokeDrawsItsImagesAndTheGuideLines() {
    QVERIFY(frame()->ExecuteCommand(cmd::ToolMirrorHorizontal));
    QVERIFY(frame()->ExecuteCommand(cmd::ToolMirrorVertical));
    QCOMPARE(session().MirrorAxes(), unsigned(mirror::Both));
    QVERIFY(frame()->ExecuteCommand(cmd::ToolPen));
    frame()->ToolboxContents()->PenCharBox()->setText(QStringLiteral("/"));
    const CAnsiPage& page = session().Page();
    const int w = page.Width(), h = page.Height();
    Drag(Qt::LeftButton, {Half(3, 2, false), Half(4, 3, false), Half(5, 4, false)});
    QCOMPARE(page.Byte(3, 2), std::uint8_t('/'));
    QCOMPARE(page.Byte(w - 1 - 3, 2), std::uint8_t('\\'));
    QCOMPARE(page.Byte(3, h - 1 - 2), std::uint8_t('\\'));
    QCOMPARE(page.Byte(w - 1 - 5, h - 1 - 4), std::uint8_t('/'));
    QTest::qWait(50);
    const QImage shot = view()->viewport()->grab().toImage();
    Save(view(), "mirror-stroke.png");
    // The vertical guide: dashes of the guide colour down the page's centre column.
    const int x = w * view()->CellWidth() / 2;
    int guide = 0;
    for (int y = 0; y < std::min(shot.height(), 2 * view()->CellWidth() * h); ++y)
        guide += shot.pixelColor(x, y) == QColor(0, 160, 255);
    QVERIFY2(guide > 10, qPrintable(QString::number(guide)));
    // Off again: one mark a cell, and no guide.
    QVERIFY(frame()->ExecuteCommand(cmd::ToolMirrorHorizontal));
    QVERIFY(frame()->ExecuteCommand(cmd::ToolMirrorVertical));
    QTest::qWait(50);
    const QImage plain = view()->viewport()->grab().toImage();
    int left = 0;
    for (int y = 0; y < std::min(plain.height(), 2 * view()->CellWidth() * h); ++y)
        left += plain.pixelColor(x, y) == QColor(0, 160, 255);
    QCOMPARE(left, 0);
}

void ShapeToolsGuiTest::theToolboxOffersTheNewToolsAsRadioButtons() {
    CToolboxBar* contents = frame()->ToolboxContents();
    for (int id : {cmd::ToolHalfBlock, cmd::ToolLine, cmd::ToolRectangle,
                   cmd::ToolFilledRectangle}) {
        QToolButton* b = contents->ToolButton(id);
        QVERIFY2(b, qPrintable(QString::number(id)));
        QVERIFY(!b->icon().isNull());
        QTest::mouseClick(b, Qt::LeftButton);
        QCOMPARE(session().CurrentTool(), id);
        QVERIFY(b->isChecked());
        QVERIFY(!contents->ToolButton(cmd::ToolPointer)->isChecked());
    }
    QToolButton* mirrorH = contents->ToolButton(cmd::ToolMirrorHorizontal);
    QVERIFY(mirrorH);
    QTest::mouseClick(mirrorH, Qt::LeftButton);
    QCOMPARE(session().MirrorAxes(), unsigned(mirror::Horizontal));
    QVERIFY(mirrorH->isChecked());
    // A toggle, not a tool: the rectangle stays current.
    QCOMPARE(session().CurrentTool(), int(cmd::ToolFilledRectangle));
    Save(contents, "toolbox-shapes.png");
}

QTEST_MAIN(ShapeToolsGuiTest)
#include "ShapeToolsGuiTest.moc"
