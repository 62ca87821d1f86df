// The pointer and the Edit commands through the real view: mouse events on
// the canvas, the registry's commands, the process clipboard (offscreen).
#include <QClipboard>
#include <QDir>
#include <QMimeData>
#include <QtTest>

#include "clipboard/PrivateFormat.h"
#include "command/CommandIds.h"
#include "command/CommandRegistry.h"
#include "document/CellscribeDoc.h"
#include "page/AnsiPage.h"
#include "settings/OptionsModel.h"
#include "tools/PointerTool.h"
#include "shell/ShellHooks.h"
#include "view/CellscribeView.h"
#include "view/EditMenuCommands.h"
#include "view/ViewClipboard.h"

namespace {

const std::string kYi = "\xD2\xBB"; // 一

struct Fixture {
    CCellscribeDoc doc;
    COptionsModel options;
    std::unique_ptr<CCellscribeView> view;
    CCommandRegistry table;
    QTemporaryDir home;
    explicit Fixture(int w = 20, int h = 6) {
        DocumentOptions o;
        o.pageWidth = w;
        o.pageHeight = h;
        doc.NewDocument(o);
        view = std::make_unique<CCellscribeView>(doc, options);
        view->Clipboard().SetFolder(home.path().toStdString());
        view->RegisterCommands(table);
        view->resize(700, 400);
        view->show();
    }
    CAnsiPage& Page() { return doc.CurrentPage(); }
    std::string Row(int row) {
        return std::string(reinterpret_cast<const char*>(Page().TextRow(row)), Page().Width());
    }
    void Put(int column, int row, const std::string& bytes, const CellAttr& a = CellAttr()) {
        for (std::size_t i = 0; i < bytes.size(); ++i)
            Page().SetCell(column + int(i), row, std::uint8_t(bytes[i]), a);
    }
    QPoint Centre(int column, int row) const {
        const int w = view->CellWidth();
        return QPoint(column * w + w / 2, row * 2 * w + w);
    }
    void Mouse(QEvent::Type type, int column, int row, Qt::KeyboardModifiers mods = {}) {
        const QPointF at = Centre(column, row);
        const Qt::MouseButtons buttons =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(type, at, view->viewport()->mapToGlobal(at), Qt::LeftButton, buttons, mods);
        QApplication::sendEvent(view->viewport(), &e);
    }
    void Drag(int x0, int y0, int x1, int y1, Qt::KeyboardModifiers mods = {}) {
        Mouse(QEvent::MouseButtonPress, x0, y0, mods);
        Mouse(QEvent::MouseMove, x1, y1, mods);
        Mouse(QEvent::MouseButtonRelease, x1, y1, mods);
    }
    CPointerTool& Pointer() {
        return *static_cast<CPointerTool*>(
            view->Session().Tools().Find(CEditSession::kPointerTool));
    }
};

} // namespace

class SelectionViewTest : public QObject {
    Q_OBJECT
  private slots:
    void dragSelectsWholeCharactersAtEdges_data();
    void dragSelectsWholeCharactersAtEdges();
    void markedCellsShowInvertedWhileDragging();
    void clicksWithModifiersReachThePointer();
    void blockMoveAndCopyUndoAsOneStep_data();
    void blockMoveAndCopyUndoAsOneStep();
    void floatingBlockIsPaintedWhereItFloats();
    void pasteClipsAtThePageCorner();
    void copiedBlockRoundTripsThroughTheClipboard();
    void commandsFollowTheirRules();
    void flipsUseTheTablesAndSayWhenOneIsOdd();
    void exportPutsThePageOnTheClipboardAndSaysSo();
};

void SelectionViewTest::dragSelectsWholeCharactersAtEdges_data() {
    QTest::addColumn<int>("fromColumn");
    QTest::addColumn<int>("toColumn");
    QTest::addColumn<QString>("copied"); // the block's bytes as Latin-1, spaces for cut halves
    // Row 0: "a一b一c" -> a(0) 一(1,2) b(3) 一(4,5) c(6)
    QTest::newRow("edges on whole characters") << 1 << 3
                                               << QString::fromLatin1("\xD2\xBB"
                                                                      "b");
    QTest::newRow("left edge on a trail") << 2 << 3 << QStringLiteral(" b");
    QTest::newRow("right edge on a lead") << 3 << 4 << QStringLiteral("b ");
    QTest::newRow("dragged right to left") << 4 << 2 << QStringLiteral(" b ");
}

void SelectionViewTest::dragSelectsWholeCharactersAtEdges() {
    QFETCH(int, fromColumn);
    QFETCH(int, toColumn);
    QFETCH(QString, copied);
    Fixture f;
    f.Put(0, 0, "a" + kYi + "b" + kYi + "c");
    f.Drag(fromColumn, 0, toColumn, 0);
    QVERIFY(f.view->Session().HasSelection());
    QCOMPARE(f.view->Session().Selection(), CellRect::Cells(fromColumn, 0, toColumn, 0));
    f.table.Execute(cmd::EditCopy);
    const CClipBlock& b = f.view->Clipboard().Commands().ClipBuffer();
    QCOMPARE(
        QString::fromLatin1(reinterpret_cast<const char*>(b.bytes.data()), int(b.bytes.size())),
        copied);
}

void SelectionViewTest::clicksWithModifiersReachThePointer() {
    Fixture f;
    f.Put(0, 0, "a" + kYi + "b");
    f.Mouse(QEvent::MouseButtonPress, 2, 0, Qt::ControlModifier);
    f.Mouse(QEvent::MouseButtonRelease, 2, 0, Qt::ControlModifier);
    QCOMPARE(f.view->Session().Selection(), (CellRect{1, 0, 2, 0})); // the trail's whole character
    f.Mouse(QEvent::MouseButtonPress, 6, 3); // outside: clears, then the click moves the caret
    f.Mouse(QEvent::MouseButtonRelease, 6, 3);
    QVERIFY(!f.view->Session().HasSelection());
    QCOMPARE(f.view->Session().CaretX(), 6);
    f.Mouse(QEvent::MouseButtonPress, 3, 1, Qt::ShiftModifier);
    f.Mouse(QEvent::MouseButtonRelease, 3, 1, Qt::ShiftModifier);
    QCOMPARE(f.view->Session().Selection(), (CellRect{3, 1, 6, 3}));
    QCOMPARE(f.view->Session().CaretX(), 6);
}

void SelectionViewTest::markedCellsShowInvertedWhileDragging() {
    Fixture f;
    f.Put(0, 1, "a" + kYi + "b");
    f.Mouse(QEvent::MouseButtonPress, 2, 1);
    f.view->SetBlinkPhase(true);
    f.Mouse(QEvent::MouseMove, 3, 2);
    QVERIFY(!f.view->BlinkPhase());            // a drag step shows the cells steady
    QCOMPARE(f.Page().Attr(1, 1).inverted, 1); // the lead outside the edge goes with its trail
    QCOMPARE(f.Page().Attr(3, 2).inverted, 1);
    QCOMPARE(f.view->PaneText(802), QStringLiteral("2x2"));
    // What the screen shows is the two-tone marking, not the colours.
    const int w = f.view->CellWidth();
    const QImage marked = f.view->RenderPagePixels(QRect(3 * w, 2 * 2 * w, w, 2 * w));
    f.Mouse(QEvent::MouseButtonRelease, 3, 2);
    QCOMPARE(f.Page().Attr(1, 1).inverted, 0);
    QCOMPARE(f.view->PaneText(802), QString());
    const QImage plain = f.view->RenderPagePixels(QRect(3 * w, 2 * 2 * w, w, 2 * w));
    QVERIFY(marked != plain);
}

void SelectionViewTest::blockMoveAndCopyUndoAsOneStep_data() {
    QTest::addColumn<bool>("copy");
    QTest::newRow("move") << false;
    QTest::newRow("copy with ctrl") << true;
}

void SelectionViewTest::blockMoveAndCopyUndoAsOneStep() {
    QFETCH(bool, copy);
    Fixture f(10, 4);
    CellAttr red;
    red.foreground = 1;
    f.Put(0, 0, "xy", red);
    f.Drag(0, 0, 1, 0);
    QCOMPARE(f.view->Session().Selection(), (CellRect{0, 0, 1, 0}));
    f.Drag(0, 0, 5, 2, copy ? Qt::ControlModifier : Qt::NoModifier);
    QVERIFY(f.Pointer().FloatingBlock() != nullptr);
    QCOMPARE(f.Row(0), copy ? std::string("xy        ") : std::string(10, ' '));
    f.Mouse(QEvent::MouseButtonPress, 9, 3); // outside: drop
    f.Mouse(QEvent::MouseButtonRelease, 9, 3);
    QVERIFY(f.Pointer().FloatingBlock() == nullptr);
    QCOMPARE(f.Row(2), std::string("     xy   "));
    QCOMPARE(f.Page().Attr(6, 2), red);
    f.table.Execute(cmd::EditUndo);
    QCOMPARE(f.Row(0), std::string("xy        "));
    QCOMPARE(f.Row(2), std::string(10, ' '));
    QVERIFY(!f.view->Session().CanUndo());
}

void SelectionViewTest::floatingBlockIsPaintedWhereItFloats() {
    Fixture f(10, 4);
    CellAttr blue;
    blue.background = 4;
    f.Put(0, 0, "  ", blue);
    f.Drag(0, 0, 1, 0);
    f.Mouse(QEvent::MouseButtonPress, 0, 0);
    f.Mouse(QEvent::MouseMove, 4, 2);
    QVERIFY(QTest::qWaitForWindowExposed(f.view.get()));
    const QImage shot = f.view->viewport()->grab().toImage();
    const QPoint inside = f.Centre(4, 2);
    QCOMPARE(QColor(shot.pixel(inside)), QColor::fromRgb(kPalette[4]));
    // The lifted source is blank (the caret sits on its first cell).
    QCOMPARE(QColor(shot.pixel(f.Centre(1, 0))), QColor::fromRgb(kPalette[0]));
}

void SelectionViewTest::pasteClipsAtThePageCorner() {
    Fixture f(6, 3);
    CClipBlock b;
    b.widthMinus1 = 2;
    b.heightMinus1 = 1;
    b.attrs.assign(6, CellAttr());
    const std::string text = "abc"
                             "de"
                             "\xD2";
    b.bytes.assign(text.begin(), text.end());
    const std::string bytes = clipformat::EncodePrivate(b);
    auto* mime = new QMimeData;
    mime->setData(QString::fromLatin1(clipformat::kPrivateMime),
                  QByteArray(bytes.data(), int(bytes.size())));
    mime->setText(QStringLiteral("plain text loses"));
    QGuiApplication::clipboard()->setMimeData(mime);
    f.view->Session().SetCaretPosition(4, 1);
    QVERIFY(f.table.State(cmd::EditPaste).enabled);
    f.table.Execute(cmd::EditPaste);
    QCOMPARE(f.Row(1), std::string("    ab"));
    QCOMPARE(f.Row(2), std::string("    de"));
    QCOMPARE(f.view->Session().CaretX(), 5);
    QCOMPARE(f.view->Session().CaretY(), 2);
}

void SelectionViewTest::copiedBlockRoundTripsThroughTheClipboard() {
    Fixture f(8, 3);
    CellAttr green;
    green.foreground = 2;
    green.bold = 1;
    f.Put(0, 0, "ok", green);
    f.view->Session().SetSelection(CellRect{0, 0, 1, 0});
    f.options.SetInt("EscType", 0);
    f.table.Execute(cmd::EditCopy);
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    QVERIFY(mime->hasFormat(QString::fromLatin1(clipformat::kPrivateMime)));
    const QString text = mime->text();
    QVERIFY2(text.contains(QStringLiteral("\x1b[")), qPrintable(text));
    QVERIFY(!text.contains(QStringLiteral("\x1b\x1b")));
    QVERIFY(text.contains(QStringLiteral("ok")));
    f.view->Session().ClearSelection();
    f.view->Session().SetCaretPosition(3, 2);
    f.table.Execute(cmd::EditPaste);
    QCOMPARE(f.Row(2), std::string("   ok   "));
    QCOMPARE(f.Page().Attr(4, 2), green);
}

void SelectionViewTest::commandsFollowTheirRules() {
    Fixture f(8, 3);
    QGuiApplication::clipboard()->clear();
    QVERIFY(!f.table.State(cmd::EditPaste).enabled);
    QVERIFY(f.table.State(cmd::CopyHtml).enabled); // like copy: the caret character without a selection
    QVERIFY(!f.table.State(cmd::ToolFlipH).enabled);
    QVERIFY(f.table.State(cmd::EditDelete).enabled);
    f.table.Execute(cmd::EditSelectAll);
    QCOMPARE(f.view->Session().Selection(), (CellRect{0, 0, 7, 2}));
    QVERIFY(f.table.State(cmd::ToolFlipV).enabled);
    f.table.Execute(cmd::CopyPlainText);
    QVERIFY(f.table.State(cmd::EditPaste).enabled);
    QVERIFY(!QGuiApplication::clipboard()->mimeData()->hasFormat(
        QString::fromLatin1(clipformat::kPrivateMime)));
}

namespace {
// Answers every message box with OK and keeps what was asked.
struct MessageRecorder {
    std::vector<shell::MessageRequest> asked;
    shell::MessageHook previous;
    MessageRecorder() {
        previous = shell::SetMessageHook([this](const shell::MessageRequest& r) {
            asked.push_back(r);
            return QMessageBox::Ok;
        });
    }
    ~MessageRecorder() { shell::SetMessageHook(previous); }
};
} // namespace

void SelectionViewTest::flipsUseTheTablesAndSayWhenOneIsOdd() {
    Fixture f(8, 2);
    MessageRecorder messages;
    FlipTableSettings tables = FlipTableSettings::Defaults();
    f.view->EditCommands().SetFlipTables([&tables] { return tables; });
    const std::string slashParenTriangle = "/(\xA8\x8D"; // "/(◢"
    f.Put(0, 0, slashParenTriangle);
    f.view->Session().SetSelection(CellRect{0, 0, 3, 0});
    f.table.Execute(cmd::ToolFlipH);
    QVERIFY(messages.asked.empty());
    QCOMPARE(f.Row(0).substr(0, 4), std::string("\xA8\x8E)\\")); // "◣)\"
    f.table.Execute(cmd::EditUndo);
    QCOMPARE(f.Row(0).substr(0, 4), slashParenTriangle);

    tables.HorzTransChars = "abc"; // an odd table
    f.table.Execute(cmd::ToolFlipH);
    QCOMPARE(messages.asked.size(), std::size_t(1));
    QCOMPARE(messages.asked[0].caption, QString::fromUtf8("转换字符串配置有误(非对称)"));
    QCOMPARE(messages.asked[0].text, QStringLiteral("abc"));
    QCOMPARE(f.Row(0).substr(0, 4), slashParenTriangle);
    QVERIFY(!f.view->Session().CanUndo());
}

void SelectionViewTest::exportPutsThePageOnTheClipboardAndSaysSo() {
    Fixture f(4, 2);
    MessageRecorder messages;
    f.Put(0, 1, "end");
    f.table.Execute(cmd::ExportClipboard);
    QCOMPARE(messages.asked.size(), std::size_t(1));
    QCOMPARE(messages.asked[0].caption, QStringLiteral("Cellscribe 3"));
    QCOMPARE(messages.asked[0].icon, QMessageBox::Information);
    QCOMPARE(messages.asked[0].text, QString::fromUtf8("成功导出当前页的ANSI文本至剪贴板"));
    QVERIFY(!f.view->Session().HasSelection());
    QVERIFY(QGuiApplication::clipboard()->mimeData()->text().contains(QStringLiteral("end")));
}

QTEST_MAIN(SelectionViewTest)
#include "SelectionViewTest.moc"
