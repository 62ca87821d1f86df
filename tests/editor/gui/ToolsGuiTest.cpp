// The drawing tools, the colour box and the toolbox in the real main frame:
// mouse events on the view reach the tools, clicks on the colour box reach
// the session, and both bars change their layout with their dock side.
// With CELLSCRIBE_SHOTS set to a folder, the bars are also saved as PNGs there.
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include "GuiTestHelpers.h"
#include "app/CellscribeApp.h"
#include "command/CommandIds.h"
#include "command/CommandTable.h"
#include "frame/ColorBox.h"
#include "frame/ColorBoxBar.h"
#include "frame/MainFrame.h"
#include "frame/ToolImages.h"
#include "frame/ToolboxBar.h"
#include "lang/StringIds.h"
#include "lang/StringTable.h"
#include "page/AnsiPage.h"
#include "page/UndoLog.h"
#include "session/EditSession.h"
#include "view/CellscribeView.h"

using namespace testing_gui;

namespace {

void Save(QWidget* w, const char* name) {
    const QByteArray dir = qgetenv("CELLSCRIBE_SHOTS");
    if (dir.isEmpty()) return;
    w->grab().save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + QLatin1String(name));
}

void Send(QWidget* target, QEvent::Type type, const QPoint& at, Qt::MouseButton button,
          Qt::MouseButtons buttons, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QMouseEvent e(type, QPointF(at), target->mapToGlobal(QPointF(at)), button, buttons, mods);
    QApplication::sendEvent(target, &e);
}

QPoint Centre(const PixelRect& r) {
    return QPoint(r.x + r.width / 2, r.y + r.height / 2);
}

} // namespace

class ToolsGuiTest : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void penStrokeThroughTheMouseIsOneUndoStep();
    void eachToolsStrokeUndoesAtOnce_data();
    void eachToolsStrokeUndoesAtOnce();
    void aPressOutsideThePageDrawsNothing();
    void ctrlPressedDuringTheClickMakesAForegroundFill();
    void rightButtonReturnsToThePointerAndThenOpensTheEditMenu();
    void cursorFollowsTheTool();
    void colourBoxClicksPickColours();
    void eyedropperShowsTheTakenColoursInTheColourBox();
    void colourBoxCtrlClickColoursTheCaretCell();
    void colourBoxRightClickThroughTheWindowOpensNoMenu();
    void colourBoxHoverFramesTheCellUnderTheMouse();
    void colourBoxTextsFollowTheLanguage();
    void colourBoxTurnsWhenDockedAtASide();
    void fontButtonShowsTheChosenFont();
    void sampleTextFollowsTheOption();
    void toolboxLayoutsFollowTheDockSide();
    void penCharBoxShowsOnlyForThePen();
    void toolboxButtonsAndImagesComeFromTheCommandTable();
    void aRowsPictureIsDrawnPixelByPixel();

  private:
    CMainFrame* frame() { return editor_->app->MainFrame(); }
    CEditSession& session() { return editor_->app->Session(); }
    CCellscribeView* view() { return frame()->View(); }
    QPoint CellCentre(int column, int row) {
        const int w = view()->CellWidth();
        return QPoint(column * w + w / 2, row * 2 * w + w);
    }
    Editor* editor_ = nullptr;
};

void ToolsGuiTest::init() {
    editor_ = new Editor;
    QVERIFY(editor_->Start());
    frame()->show();
    QVERIFY(QTest::qWaitForWindowExposed(frame()));
    QVERIFY(view()->CellWidth() > 0);
}

void ToolsGuiTest::cleanup() {
    editor_->Stop();
    delete editor_;
    editor_ = nullptr;
}

void ToolsGuiTest::penStrokeThroughTheMouseIsOneUndoStep() {
    QVERIFY(frame()->ExecuteCommand(cmd::ToolPen));
    frame()->ToolboxContents()->PenCharBox()->setText(QStringLiteral("#"));
    QWidget* vp = view()->viewport();
    Send(vp, QEvent::MouseButtonPress, CellCentre(1, 1), Qt::LeftButton, Qt::LeftButton);
    Send(vp, QEvent::MouseMove, CellCentre(2, 1), Qt::NoButton, Qt::LeftButton);
    Send(vp, QEvent::MouseMove, CellCentre(3, 2), Qt::NoButton, Qt::LeftButton);
    Send(vp, QEvent::MouseButtonRelease, CellCentre(3, 2), Qt::LeftButton, Qt::NoButton);
    const CAnsiPage& page = session().Page();
    QCOMPARE(page.Byte(1, 1), std::uint8_t('#'));
    QCOMPARE(page.Byte(2, 1), std::uint8_t('#'));
    QCOMPARE(page.Byte(3, 2), std::uint8_t('#'));
    QCOMPARE(page.Byte(3, 1), std::uint8_t(' '));
    QVERIFY(frame()->ExecuteCommand(cmd::EditUndo));
    QCOMPARE(page.Byte(1, 1), std::uint8_t(' '));
    QCOMPARE(page.Byte(3, 2), std::uint8_t(' '));
    QVERIFY(!session().CanUndo());
}

void ToolsGuiTest::eachToolsStrokeUndoesAtOnce_data() {
    QTest::addColumn<int>("tool");
    QTest::addColumn<bool>("ctrl");
    QTest::newRow("pen") << int(cmd::ToolPen) << false;
    QTest::newRow("eraser") << int(cmd::ToolEraser) << false;
    QTest::newRow("fill") << int(cmd::ToolFill) << false;
    QTest::newRow("foreground fill") << int(cmd::ToolFill) << true;
    QTest::newRow("format brush") << int(cmd::ToolFormatBrush) << false;
}

void ToolsGuiTest::eachToolsStrokeUndoesAtOnce() {
    QFETCH(int, tool);
    QFETCH(bool, ctrl);
    CAnsiPage& page = session().Page();
    for (int x = 0; x < 8; ++x)
        page.SetByte(x, 1, static_cast<std::uint8_t>('a' + x));
    CellAttr colours;
    colours.foreground = 2;
    colours.background = 5;
    colours.underline = 1;
    session().SetCurrentAttr(colours);
    auto snapshot = [&page] {
        std::vector<std::pair<std::uint8_t, CellAttr>> cells;
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 10; ++x)
                cells.emplace_back(page.Byte(x, y), page.Attr(x, y));
        return cells;
    };
    const auto before = snapshot();
    QVERIFY(frame()->ExecuteCommand(tool));
    const Qt::KeyboardModifiers mods = ctrl ? Qt::ControlModifier : Qt::NoModifier;
    QWidget* vp = view()->viewport();
    Send(vp, QEvent::MouseButtonPress, CellCentre(2, 1), Qt::LeftButton, Qt::LeftButton, mods);
    Send(vp, QEvent::MouseMove, CellCentre(3, 1), Qt::NoButton, Qt::LeftButton, mods);
    Send(vp, QEvent::MouseMove, CellCentre(4, 1), Qt::NoButton, Qt::LeftButton, mods);
    Send(vp, QEvent::MouseButtonRelease, CellCentre(4, 1), Qt::LeftButton, Qt::NoButton, mods);
    QVERIFY2(snapshot() != before, "the stroke changed the page");
    QCOMPARE(session().Page().UndoLog().StepCount(), 1);
    QVERIFY(frame()->ExecuteCommand(cmd::EditUndo));
    QVERIFY2(snapshot() == before, "one undo restores every cell");
    QVERIFY(!session().CanUndo());
}

void ToolsGuiTest::aPressOutsideThePageDrawsNothing() {
    QVERIFY(frame()->ExecuteCommand(cmd::ToolEraser));
    CAnsiPage& page = session().Page();
    page.SetByte(0, 0, 'x');
    view()->resize(view()->CellWidth() * (page.Width() + 20), view()->height());
    QWidget* vp = view()->viewport();
    const QPoint outside = CellCentre(page.Width() + 2, 0);
    Send(vp, QEvent::MouseButtonPress, outside, Qt::LeftButton, Qt::LeftButton);
    Send(vp, QEvent::MouseMove, CellCentre(0, 0), Qt::NoButton, Qt::LeftButton);
    Send(vp, QEvent::MouseButtonRelease, CellCentre(0, 0), Qt::LeftButton, Qt::NoButton);
    QCOMPARE(page.Byte(0, 0), std::uint8_t('x'));
    QVERIFY(!session().CanUndo());
}

void ToolsGuiTest::ctrlPressedDuringTheClickMakesAForegroundFill() {
    // The fill reads Ctrl when the button comes up; a key in between must
    // not lose the click.
    CAnsiPage& page = session().Page();
    page.SetByte(0, 0, 'a');
    page.SetByte(1, 0, 'b');
    CellAttr colours;
    colours.foreground = 6;
    colours.background = 3;
    session().SetCurrentAttr(colours);
    QVERIFY(frame()->ExecuteCommand(cmd::ToolFill));
    QWidget* vp = view()->viewport();
    Send(vp, QEvent::MouseButtonPress, CellCentre(0, 0), Qt::LeftButton, Qt::LeftButton);
    QTest::keyPress(view(), Qt::Key_Control);
    Send(vp, QEvent::MouseButtonRelease, CellCentre(0, 0), Qt::LeftButton, Qt::NoButton,
         Qt::ControlModifier);
    QTest::keyRelease(view(), Qt::Key_Control);
    QCOMPARE(page.Attr(1, 0).foreground, 6);
    QCOMPARE(page.Attr(1, 0).background, 0);
    // Spaces stay out of a foreground fill.
    QCOMPARE(page.Attr(2, 0).foreground, 7);
}

void ToolsGuiTest::rightButtonReturnsToThePointerAndThenOpensTheEditMenu() {
    QVERIFY(frame()->ExecuteCommand(cmd::ToolFill));
    QWidget* vp = view()->viewport();
    Send(vp, QEvent::MouseButtonPress, CellCentre(2, 2), Qt::RightButton, Qt::RightButton);
    Send(vp, QEvent::MouseButtonRelease, CellCentre(2, 2), Qt::RightButton, Qt::NoButton);
    QCOMPARE(session().CurrentTool(), int(cmd::ToolPointer));
    QVERIFY2(!frame()->EditMenu()->isVisible(), "the first click only changes the tool");
    QVERIFY(frame()->Action(cmd::ToolPointer)->isChecked());

    QSignalSpy requests(view(), &CCellscribeView::editMenuRequested);
    Send(vp, QEvent::MouseButtonPress, CellCentre(2, 2), Qt::RightButton, Qt::RightButton);
    // the menu waits for the release
    QCOMPARE(requests.count(), 0);
    Send(vp, QEvent::MouseButtonRelease, CellCentre(2, 2), Qt::RightButton, Qt::NoButton);
    QCOMPARE(requests.count(), 1);
    QTRY_VERIFY(frame()->EditMenu()->isVisible());
    frame()->EditMenu()->hide();
}

void ToolsGuiTest::cursorFollowsTheTool() {
    QWidget* vp = view()->viewport();
    QCOMPARE(vp->cursor().shape(), Qt::ArrowCursor);
    QVERIFY(frame()->ExecuteCommand(cmd::ToolFormatBrush));
    QCOMPARE(vp->cursor().shape(), Qt::BitmapCursor);
    const QImage brush = vp->cursor().pixmap().toImage();
    QVERIFY(frame()->ExecuteCommand(cmd::ToolEyedropper));
    QCOMPARE(vp->cursor().shape(), Qt::BitmapCursor);
    QVERIFY2(vp->cursor().pixmap().toImage() != brush, "each tool has its own image");
    QVERIFY(frame()->ExecuteCommand(cmd::ToolPointer));
    QCOMPARE(vp->cursor().shape(), Qt::ArrowCursor);
}

void ToolsGuiTest::colourBoxClicksPickColours() {
    CColorBox* box = frame()->ColourBoxContents()->Palette();
    QCOMPARE(box->Orientation(), BoxOrientation::Horizontal);
    const auto H = BoxOrientation::Horizontal;
    QTest::mouseClick(box, Qt::LeftButton, {}, Centre(color_box::CellAt(H, 1, 3).swatch));
    QCOMPARE(session().CurrentAttr().foreground, 3);
    QCOMPARE(session().CurrentAttr().bold, 1);
    QTest::mouseClick(box, Qt::RightButton, {}, Centre(color_box::CellAt(H, 0, 5).swatch));
    QCOMPARE(session().CurrentAttr().background, 5);
    QTest::mouseClick(box, Qt::RightButton, {}, Centre(color_box::CellAt(H, 1, 2).swatch));
    // a bright swatch gives its normal colour
    QCOMPARE(session().CurrentAttr().background, 2);

    QTest::mouseClick(box, Qt::LeftButton, {}, Centre(color_box::CellAt(H, 0, 8).swatch));
    QVERIFY(session().IgnoreForeground());
    QTest::mouseClick(box, Qt::RightButton, {}, Centre(color_box::CellAt(H, 1, 8).swatch));
    QVERIFY(session().IgnoreBackground());
    // The current background's swatch ends "no colour" too.
    QTest::mouseClick(box, Qt::RightButton, {}, Centre(color_box::CellAt(H, 0, 2).swatch));
    QVERIFY(!session().IgnoreBackground());
    QTest::mouseClick(box, Qt::LeftButton, {}, Centre(color_box::CellAt(H, 0, 1).swatch));
    QVERIFY(!session().IgnoreForeground());
    QCOMPARE(session().CurrentAttr().foreground, 1);
    QCOMPARE(session().CurrentAttr().bold, 0);
    QVERIFY2(!session().CanUndo(), "without a selection and Ctrl no cell changes");

    const QImage shown = box->Render();
    const PixelRect fg = color_box::ForegroundSquare(H);
    QCOMPARE(shown.pixelColor(fg.x + 3, fg.y + 3), QColor::fromRgb(kPalette[1]));
    Save(frame()->ColourBoxContents(), "colour-box-bottom.png");
    Save(frame(), "frame.png");
}

void ToolsGuiTest::eyedropperShowsTheTakenColoursInTheColourBox() {
    CellAttr cell;
    cell.foreground = 3;
    cell.bold = 1;
    cell.background = 4;
    session().Page().SetAttr(6, 2, cell);
    QVERIFY(frame()->ExecuteCommand(cmd::ToolEyedropper));
    QWidget* vp = view()->viewport();
    Send(vp, QEvent::MouseButtonPress, CellCentre(6, 2), Qt::LeftButton, Qt::LeftButton);
    Send(vp, QEvent::MouseButtonRelease, CellCentre(6, 2), Qt::LeftButton, Qt::NoButton);
    QCOMPARE(session().CurrentAttr(), cell);
    const auto H = BoxOrientation::Horizontal;
    const QImage shown = frame()->ColourBoxContents()->Palette()->Render();
    const PixelRect fg = color_box::ForegroundSquare(H);
    const PixelRect bg = color_box::BackgroundSquare(H);
    QCOMPARE(shown.pixelColor(fg.x + 3, fg.y + 3), QColor::fromRgb(kPalette[11]));
    QCOMPARE(shown.pixelColor(bg.Right() - 3, bg.Bottom() - 3), QColor::fromRgb(kPalette[4]));
    // The sample text's swatch takes the background too.
    CColorBoxBar* bar = frame()->ColourBoxContents();
    const QImage whole = bar->grab().toImage();
    const QRect sample = bar->SampleRect();
    QCOMPARE(whole.pixelColor(sample.left() + 2, sample.top() + 2), QColor::fromRgb(kPalette[4]));
}

void ToolsGuiTest::colourBoxCtrlClickColoursTheCaretCell() {
    CColorBox* box = frame()->ColourBoxContents()->Palette();
    session().MoveCaretTo(4, 3);
    const auto H = BoxOrientation::Horizontal;
    QTest::mouseClick(box, Qt::LeftButton, Qt::ControlModifier,
                      Centre(color_box::CellAt(H, 0, 2).swatch));
    QCOMPARE(session().Page().Attr(4, 3).foreground, 2);
    QCOMPARE(session().Page().Attr(5, 3).foreground, 7);
    QVERIFY(frame()->ExecuteCommand(cmd::EditUndo));
    QCOMPARE(session().Page().Attr(4, 3).foreground, 7);
}

void ToolsGuiTest::colourBoxRightClickThroughTheWindowOpensNoMenu() {
    // Through the window, as the window system delivers it: a right press
    // there also asks for a context menu, which would take the release.
    CColorBox* box = frame()->ColourBoxContents()->Palette();
    const QPoint at =
        box->mapTo(frame(), Centre(color_box::CellAt(BoxOrientation::Horizontal, 0, 4).swatch));
    QTest::mouseClick(frame()->windowHandle(), Qt::RightButton, {}, at);
    QVERIFY(!QApplication::activePopupWidget());
    QCOMPARE(session().CurrentAttr().background, 4);
}

void ToolsGuiTest::colourBoxHoverFramesTheCellUnderTheMouse() {
    CColorBox* box = frame()->ColourBoxContents()->Palette();
    const auto H = BoxOrientation::Horizontal;
    color_box::Cell cell;
    QVERIFY(!box->HoverCell(&cell));
    Send(box, QEvent::MouseMove, Centre(color_box::CellAt(H, 1, 6).swatch), Qt::NoButton,
         Qt::NoButton);
    QVERIFY(box->HoverCell(&cell));
    QCOMPARE(cell.palette, 14);
    QCOMPARE(frame()->statusBar()->currentMessage(), QStringLiteral("调色板"));
    const QImage framed = box->Render();
    const PixelRect outer = color_box::HoverOuter(cell);
    QCOMPARE(framed.pixelColor(outer.x, outer.y + 5),
             QApplication::palette().color(QPalette::Highlight));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(box, &leave);
    QVERIFY(!box->HoverCell(&cell));
    QCOMPARE(frame()->statusBar()->currentMessage(), QStringLiteral("就绪"));
    QVERIFY(box->Render().pixelColor(outer.x, outer.y + 5) !=
            QApplication::palette().color(QPalette::Highlight));
}

void ToolsGuiTest::colourBoxTextsFollowTheLanguage() {
    CColorBox* box = frame()->ColourBoxContents()->Palette();
    QCOMPARE(box->toolTip(), QStringLiteral("左键选择前景色，右键选择背景色"));
    CStringTable english;
    english.SetString(str::ColourBoxPrompt, "Palette\nLeft: foreground, right: background");
    english.SetMenu(cmd::ToolPen, "Pen");
    english.SetString(cmd::ToolPen, "Draws with the given character");
    lang::SetCurrent(english);
    const QString status = box->statusTip(), tip = box->toolTip();
    QAction* pen = frame()->Action(cmd::ToolPen);
    const QString penTip = pen->toolTip(), penStatus = pen->statusTip();
    lang::ResetCurrent();
    QCOMPARE(status, QStringLiteral("Palette"));
    QCOMPARE(tip, QStringLiteral("Left: foreground, right: background"));
    QCOMPARE(penTip, QStringLiteral("Pen"));
    QCOMPARE(penStatus, QStringLiteral("Draws with the given character"));
    QCOMPARE(box->statusTip(), QStringLiteral("调色板"));
}

void ToolsGuiTest::colourBoxTurnsWhenDockedAtASide() {
    auto* bar = qobject_cast<QToolBar*>(frame()->Bar(31009));
    QVERIFY(bar);
    frame()->addToolBar(Qt::LeftToolBarArea, bar);
    CColorBoxBar* contents = frame()->ColourBoxContents();
    QCOMPARE(contents->Orientation(), BoxOrientation::Vertical);
    QVERIFY(contents->height() > contents->width());
    CColorBox* box = contents->Palette();
    QCOMPARE(box->size(), QSize(36, 179));
    QCOMPARE(contents->AttributeToolBar()->orientation(), Qt::Vertical);
    QTest::mouseClick(box, Qt::LeftButton, {},
                      Centre(color_box::CellAt(BoxOrientation::Vertical, 1, 0).swatch));
    QCOMPARE(session().CurrentAttr().foreground, 0);
    QCOMPARE(session().CurrentAttr().bold, 1);
    QVERIFY(!session().IgnoreForeground());
    QTest::qWait(50);
    Save(contents, "colour-box-side.png");

    frame()->addToolBar(Qt::BottomToolBarArea, bar);
    QCOMPARE(contents->Orientation(), BoxOrientation::Horizontal);
    QCOMPARE(box->size(), QSize(200, 36));
}

void ToolsGuiTest::fontButtonShowsTheChosenFont() {
    QAction* button = frame()->Action(cmd::FontButton);
    const qint64 plain = button->icon().cacheKey();
    QVERIFY(frame()->ExecuteCommand(cmd::FontHei));
    QCOMPARE(session().CurrentAttr().font, 3);
    QCOMPARE(button->icon().cacheKey(), frame()->Action(cmd::FontHei)->icon().cacheKey());
    QVERIFY(frame()->ExecuteCommand(cmd::FontKai));
    QCOMPARE(button->icon().cacheKey(), frame()->Action(cmd::FontKai)->icon().cacheKey());
    CellAttr attr = session().CurrentAttr();
    attr.font = 1;
    session().SetCurrentAttr(attr);
    QCOMPARE(button->icon().cacheKey(), plain);
}

void ToolsGuiTest::sampleTextFollowsTheOption() {
    CColorBoxBar* bar = frame()->ColourBoxContents();
    // "示例ABC" is seven bytes in GBK: the palette sits right of a 52-pixel swatch.
    QCOMPARE(bar->Palette()->pos(), QPoint(60, 4));
    QVERIFY(!bar->SampleRect().isEmpty());
    QVERIFY(editor_->app->Options().SetString("SampleText", ""));
    QVERIFY(bar->SampleRect().isEmpty());
    QCOMPARE(bar->Palette()->pos(), QPoint(5, 4));
    QVERIFY(editor_->app->Options().SetString("SampleText", "AB"));
    QCOMPARE(bar->Palette()->pos(), QPoint(6 * 2 + 18, 4));
}

void ToolsGuiTest::toolboxLayoutsFollowTheDockSide() {
    auto* bar = qobject_cast<QToolBar*>(frame()->Bar(31010));
    CToolboxBar* contents = frame()->ToolboxContents();
    QVERIFY(contents->IsTall());
    // Sixteen tools: eight rows of two in the tall layout, one row in the wide one.
    QCOMPARE(contents->size(), QSize(58, 275));
    QToolButton* eraser = contents->ToolButton(cmd::ToolEraser);
    QToolButton* flip = contents->ToolButton(cmd::ToolFlipV);
    QVERIFY(eraser && flip);
    QVERIFY2(flip->y() > eraser->y(), "two columns: the last tool is lower down");
    QCOMPARE(eraser->toolTip(), QStringLiteral("橡皮擦"));
    QCOMPARE(eraser->defaultAction()->statusTip(), QStringLiteral("用于擦除内容的工具"));
    Save(contents, "toolbox-tall.png");

    frame()->addToolBar(Qt::TopToolBarArea, bar);
    QVERIFY(!contents->IsTall());
    QCOMPARE(contents->size(), QSize(512, 32));
    QCOMPARE(flip->y(), eraser->y());
    QVERIFY(flip->x() > eraser->x());
    QTest::mouseClick(eraser, Qt::LeftButton);
    QCOMPARE(session().CurrentTool(), int(cmd::ToolEraser));
    QVERIFY(eraser->isChecked());
    QTest::qWait(50);
    Save(contents, "toolbox-wide.png");
}

void ToolsGuiTest::penCharBoxShowsOnlyForThePen() {
    CToolboxBar* contents = frame()->ToolboxContents();
    QVERIFY(contents->PenCharBox()->isHidden());
    QCOMPARE(contents->PenCharBox()->text(), QStringLiteral("█"));
    QVERIFY(frame()->ExecuteCommand(cmd::ToolPen));
    QVERIFY(!contents->PenCharBox()->isHidden());
    Save(contents, "toolbox-pen.png");
    contents->PenCharBox()->setText(QStringLiteral("中"));
    QCOMPARE(session().PenChar(), std::string("\xd6\xd0"));
    QVERIFY(frame()->ExecuteCommand(cmd::ToolFill));
    QVERIFY(contents->PenCharBox()->isHidden());
    // The text is kept in the profile when the editor closes.
    QVERIFY(editor_->Close());
    QVERIFY(ReadFile(editor_->IniPath()).contains("Stamp Char=\xd6\xd0"));
}

void ToolsGuiTest::toolboxButtonsAndImagesComeFromTheCommandTable() {
    CToolboxBar* contents = frame()->ToolboxContents();
    const std::vector<int> ids = command_table::ToolboxButtons();
    QCOMPARE(int(ids.size()), 16);
    QPoint last(-1, -1);
    for (int id : ids) {
        QToolButton* button = contents->ToolButton(id);
        QVERIFY2(button, qPrintable(QString::number(id)));
        QVERIFY2(!button->icon().isNull(), qPrintable(QString::number(id)));
        // Row order is reading order: left to right, then down.
        const QPoint at = button->pos();
        QVERIFY2(at.y() > last.y() || (at.y() == last.y() && at.x() > last.x()),
                 qPrintable(QString::number(id)));
        last = at;
    }
    // Every drawn image draws something; a command without one has none.
    for (int id : command_table::DrawnImages())
        QVERIFY2(!tool_images::Icon(id).isNull(), qPrintable(QString::number(id)));
    QVERIFY(tool_images::Icon(cmd::FileNew).isNull());
}

void ToolsGuiTest::aRowsPictureIsDrawnPixelByPixel() {
    // 'k' at the first pixel, 'r' at the second row's second, 'b' at the last;
    // the rest clear.
    std::string pixels(18 * 18, '.');
    pixels[0] = 'k';
    pixels[18 + 1] = 'r';
    pixels[18 * 18 - 1] = 'b';
    const QImage image = tool_images::FromPicture(pixels.c_str());
    QCOMPARE(image.size(), QSize(18, 18));
    QCOMPARE(image.pixelColor(0, 0), QColor(Qt::black));
    QCOMPARE(image.pixelColor(1, 1), QColor(255, 64, 64));
    QCOMPARE(image.pixelColor(17, 17), QColor(0, 128, 255));
    QCOMPARE(image.pixelColor(1, 0).alpha(), 0);
    QCOMPARE(image.pixelColor(9, 9).alpha(), 0);
    // A short picture stops where it ends.
    const QImage shortOne = tool_images::FromPicture("kk");
    QCOMPARE(shortOne.pixelColor(1, 0), QColor(Qt::black));
    QCOMPARE(shortOne.pixelColor(2, 0).alpha(), 0);
    QVERIFY(tool_images::FromPicture(nullptr).pixelColor(0, 0).alpha() == 0);
}

QTEST_MAIN(ToolsGuiTest)
#include "ToolsGuiTest.moc"
