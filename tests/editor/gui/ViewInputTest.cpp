// The real view driven by key clicks and input-method events: typing lands
// in the page, a composition is one undo step, commands undo and redo.
#include <QInputMethodEvent>
#include <QSignalSpy>
#include <QtTest>

#include "document/CellscribeDoc.h"
#include "command/CommandRegistry.h"
#include "page/AnsiPage.h"
#include "page/UndoLog.h"
#include "settings/OptionsModel.h"
#include "view/CellscribeView.h"

namespace {

std::string Row(const CAnsiPage& page, int row, int count) {
    return std::string(reinterpret_cast<const char*>(page.TextRow(row)), count);
}

// Key events carrying text the way a keyboard layout delivers it
// (QTest::keyClicks only knows ASCII).
void KeyText(QWidget* w, const QString& text) {
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &release);
    }
}

void Compose(QWidget* w, const QString& preedit, const QString& commit) {
    QInputMethodEvent start(preedit, {});
    QApplication::sendEvent(w, &start);
    QInputMethodEvent end;
    end.setCommitString(commit);
    QApplication::sendEvent(w, &end);
}

struct Fixture {
    CCellscribeDoc doc;
    COptionsModel options;
    CCellscribeView view{doc, options};
    CCommandRegistry table;
    Fixture() {
        view.RegisterCommands(table);
        view.resize(700, 400);
    }
    CAnsiPage& Page() { return doc.CurrentPage(); }
};

// Collects what the viewport is asked to repaint.
class CPaintSpy : public QObject {
  public:
    explicit CPaintSpy(QWidget* w) { w->installEventFilter(this); }
    QRegion region;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) region += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

// Shows the view and lets its first paints pass, so the spy sees only what follows.
void ShowSettled(Fixture& f, CPaintSpy& spy) {
    f.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.view));
    f.view.SetBlinkPhase(false);
    QTRY_VERIFY(!spy.region.isEmpty());
    QCoreApplication::processEvents();
    spy.region = QRegion();
}

} // namespace

class ViewInputTest : public QObject {
    Q_OBJECT
  private slots:
    void keyClicksType();
    void chineseKeyTextTypesTwoCells();
    void compositionIsOneUndoStep();
    void undoRedoCommands();
    void caretKeys_data();
    void caretKeys();
    void caretMoveRepaintsTheCellsLeftAndEntered_data();
    void caretMoveRepaintsTheCellsLeftAndEntered();
    void undoRepaintsOnlyTheStep();
    void ctrlDigitsPickColours();
    void insertKeyShowsPane803();
    void verticalInputFollowsTheOption();
    void escapeAsksForTheCharacterBox();
    void tabTypesByteNine();
    void repeatLastCharacter();
};

void ViewInputTest::keyClicksType() {
    Fixture f;
    QTest::keyClicks(&f.view, "ab");
    QCOMPARE(Row(f.Page(), 0, 3), std::string("ab "));
    QCOMPARE(f.view.Session().CaretX(), 2);
}

void ViewInputTest::chineseKeyTextTypesTwoCells() {
    Fixture f;
    KeyText(&f.view, QStringLiteral("x中"));
    QCOMPARE(Row(f.Page(), 0, 4), std::string("x\xd6\xd0 "));
    QCOMPARE(f.view.Session().CaretX(), 3);
    QVERIFY(f.Page().IsLeadCell(1, 0));
}

void ViewInputTest::compositionIsOneUndoStep() {
    Fixture f;
    QTest::keyClicks(&f.view, "a");
    Compose(&f.view, "zhongwen", QStringLiteral("中文"));
    QCOMPARE(Row(f.Page(), 0, 6), std::string("a\xd6\xd0\xce\xc4 "));
    QVERIFY(f.table.Execute(57643));
    QCOMPARE(Row(f.Page(), 0, 6), std::string("a     "));
    QCOMPARE(f.view.Session().CaretX(), 1);
    QVERIFY(f.table.Execute(57643));
    QCOMPARE(Row(f.Page(), 0, 1), std::string(" "));
    QVERIFY(!f.table.State(57643).enabled);
}

void ViewInputTest::undoRedoCommands() {
    Fixture f;
    QVERIFY(!f.table.State(57643).enabled);
    QVERIFY(!f.table.State(57644).enabled);
    QTest::keyClicks(&f.view, "ab");
    QVERIFY(f.table.Execute(57643));
    QVERIFY(f.table.Execute(57643));
    QCOMPARE(Row(f.Page(), 0, 2), std::string("  "));
    QCOMPARE(f.view.Session().CaretX(), 0);
    QVERIFY(f.table.State(57644).enabled);
    QVERIFY(f.table.Execute(57644));
    QCOMPARE(Row(f.Page(), 0, 2), std::string("a "));
    QCOMPARE(f.view.Session().CaretX(), 1);
}

void ViewInputTest::caretKeys_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QPoint>("start");
    QTest::addColumn<QPoint>("expect");
    QTest::newRow("left at origin") << int(Qt::Key_Left) << 0 << QPoint(0, 0) << QPoint(79, 0);
    QTest::newRow("right at last cell")
        << int(Qt::Key_Right) << 0 << QPoint(79, 23) << QPoint(0, 23);
    QTest::newRow("ctrl+right") << int(Qt::Key_Right) << int(Qt::ControlModifier) << QPoint(5, 5)
                                << QPoint(8, 5);
    QTest::newRow("ctrl+end") << int(Qt::Key_End) << int(Qt::ControlModifier) << QPoint(5, 5)
                              << QPoint(79, 23);
    QTest::newRow("enter") << int(Qt::Key_Return) << 0 << QPoint(5, 5) << QPoint(0, 6);
    QTest::newRow("page up") << int(Qt::Key_PageUp) << 0 << QPoint(5, 5) << QPoint(5, 0);
    QTest::newRow("backspace") << int(Qt::Key_Backspace) << 0 << QPoint(5, 5) << QPoint(4, 5);
}

void ViewInputTest::caretKeys() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QPoint, start);
    QFETCH(QPoint, expect);
    Fixture f;
    f.view.Session().MoveCaretTo(start.x(), start.y(), CEditSession::CaretCell::AsGiven);
    QTest::keyClick(&f.view, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(QPoint(f.view.Session().CaretX(), f.view.Session().CaretY()), expect);
}

void ViewInputTest::caretMoveRepaintsTheCellsLeftAndEntered_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QPoint>("start");
    QTest::newRow("right") << int(Qt::Key_Right) << QPoint(3, 2);
    QTest::newRow("left") << int(Qt::Key_Left) << QPoint(3, 2);
    QTest::newRow("down") << int(Qt::Key_Down) << QPoint(3, 2);
    QTest::newRow("up") << int(Qt::Key_Up) << QPoint(10, 5);
    QTest::newRow("home") << int(Qt::Key_Home) << QPoint(10, 5);
}

void ViewInputTest::caretMoveRepaintsTheCellsLeftAndEntered() {
    QFETCH(int, key);
    QFETCH(QPoint, start);
    Fixture f;
    CPaintSpy spy(f.view.viewport());
    f.view.Session().MoveCaretTo(start.x(), start.y(), CEditSession::CaretCell::AsGiven);
    ShowSettled(f, spy);
    const QRect left = f.view.CaretRect();
    QTest::keyClick(&f.view, Qt::Key(key));
    const QRect entered = f.view.CaretRect();
    QVERIFY(left != entered);
    QTRY_VERIFY(!spy.region.isEmpty());
    // No trail: nothing but the two cells is drawn again.
    QCOMPARE(spy.region, QRegion(left).united(entered));
}

void ViewInputTest::undoRepaintsOnlyTheStep() {
    Fixture f;
    CPaintSpy spy(f.view.viewport());
    f.view.Session().MoveCaretTo(20, 10, CEditSession::CaretCell::AsGiven);
    QTest::keyClicks(&f.view, "x");
    ShowSettled(f, spy);
    QVERIFY(f.table.Execute(57643));
    QCOMPARE(Row(f.Page(), 10, 21).back(), ' ');
    QTRY_VERIFY(!spy.region.isEmpty());
    // The undone cell with a neighbour each side (both halves of a character
    // at an edge), and the caret cells: far from the whole view.
    const int w = f.view.CellWidth(), h = f.view.CellHeight();
    const QRect cells(19 * w, 10 * h, 3 * w, h);
    QVERIFY(cells.contains(spy.region.boundingRect()));
    QVERIFY(spy.region.boundingRect().contains(QRect(20 * w, 10 * h, w, h)));
}

void ViewInputTest::ctrlDigitsPickColours() {
    Fixture f;
    QSignalSpy changed(&f.view, &CCellscribeView::currentAttrChanged);
    QTest::keyClick(&f.view, Qt::Key_3, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(f.view.Session().CurrentAttr().foreground, 2);
    QCOMPARE(f.view.Session().CurrentAttr().bold, 1);
    QTest::keyClick(&f.view, Qt::Key_5, Qt::ControlModifier | Qt::AltModifier);
    QCOMPARE(f.view.Session().CurrentAttr().background, 4);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(Row(f.Page(), 0, 2), std::string("  "));
    QTest::keyClicks(&f.view, "q");
    QCOMPARE(f.Page().Attr(0, 0).foreground, 2);
    QCOMPARE(f.Page().Attr(0, 0).background, 4);
}

void ViewInputTest::insertKeyShowsPane803() {
    Fixture f;
    QSignalSpy panes(&f.view, &CCellscribeView::paneTextChanged);
    QTest::keyClicks(&f.view, "abc");
    QTest::keyClick(&f.view, Qt::Key_Home);
    QTest::keyClick(&f.view, Qt::Key_Insert);
    QCOMPARE(f.view.PaneText(803), QStringLiteral("插入"));
    QCOMPARE(panes.count(), 1);
    QTest::keyClicks(&f.view, "X");
    QCOMPARE(Row(f.Page(), 0, 5), std::string("Xabc "));
    QTest::keyClick(&f.view, Qt::Key_Insert);
    QCOMPARE(f.view.PaneText(803), QString());
}

void ViewInputTest::verticalInputFollowsTheOption() {
    Fixture f;
    f.options.SetInt("VerticalInput", 1);
    QTest::keyClicks(&f.view, "ab");
    QCOMPARE(f.Page().Byte(0, 0), 'a');
    QCOMPARE(f.Page().Byte(0, 1), 'b');
    QCOMPARE(QPoint(f.view.Session().CaretX(), f.view.Session().CaretY()), QPoint(0, 2));
}

void ViewInputTest::escapeAsksForTheCharacterBox() {
    Fixture f;
    QSignalSpy commands(&f.view, &CCellscribeView::commandRequested);
    f.view.Session().SetSelection(CellRect::Cells(1, 1, 3, 2));
    QTest::keyClick(&f.view, Qt::Key_Escape);
    QVERIFY(!f.view.Session().HasSelection());
    QCOMPARE(commands.count(), 0);
    QTest::keyClick(&f.view, Qt::Key_Escape);
    QCOMPARE(commands.count(), 1);
    QCOMPARE(commands.at(0).at(0).toInt(), 31011);
    QCOMPARE(Row(f.Page(), 0, 1), std::string(" "));
}

void ViewInputTest::tabTypesByteNine() {
    Fixture f;
    QTest::keyClick(&f.view, Qt::Key_Tab);
    QCOMPARE(f.Page().Byte(0, 0), 9);
}

void ViewInputTest::repeatLastCharacter() {
    Fixture f;
    KeyText(&f.view, QStringLiteral("中"));
    QVERIFY(f.table.Execute(30026));
    QCOMPARE(Row(f.Page(), 0, 4), std::string("\xd6\xd0\xd6\xd0"));
    Compose(&f.view, "x", QString());
    QVERIFY(f.table.Execute(30026));
    QCOMPARE(f.view.Session().CaretX(), 4);
}

QTEST_MAIN(ViewInputTest)
#include "ViewInputTest.moc"
