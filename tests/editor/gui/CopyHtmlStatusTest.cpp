// Copy as HTML read back from the process clipboard, and the status bar's
// cell pane over letters and Chinese characters, in the real view and frame.
#include <QClipboard>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "GuiTestHelpers.h"
#include "command/CommandIds.h"
#include "command/CommandRegistry.h"
#include "document/CellscribeDoc.h"
#include "gbk/Gbk.h"
#include "frame/MainFrame.h"
#include "page/AnsiPage.h"
#include "settings/OptionsModel.h"
#include "view/CellscribeView.h"
#include "view/ViewClipboard.h"

using namespace testing_gui;

namespace {

const std::string kZhong = "\xD6\xD0"; // 中

CellAttr Colours(int fg, int bg, bool bold = false, bool blink = false) {
    CellAttr a;
    a.foreground = fg;
    a.background = bg;
    a.bold = bold;
    a.blink = blink;
    return a;
}

struct Fixture {
    CCellscribeDoc doc;
    COptionsModel options;
    std::unique_ptr<CCellscribeView> view;
    CCommandRegistry table;
    QTemporaryDir home;
    Fixture() {
        DocumentOptions o;
        o.pageWidth = 8;
        o.pageHeight = 2;
        doc.NewDocument(o);
        view = std::make_unique<CCellscribeView>(doc, options);
        view->Clipboard().SetFolder(home.path().toStdString());
        view->RegisterCommands(table);
        view->resize(400, 200);
        view->show();
    }
    void Put(int column, int row, const std::string& bytes, const CellAttr& a) {
        for (std::size_t i = 0; i < bytes.size(); ++i)
            doc.CurrentPage().SetCell(column + int(i), row, std::uint8_t(bytes[i]), a);
    }
};

} // namespace

class CopyHtmlStatusTest : public QObject {
    Q_OBJECT
  private slots:
    void copyAsHtmlPutsThePageBesideThePlainText();
    void copyAsHtmlMatchesTheConverterProgram();
    void cellPaneFollowsTheMouseAndTheCaret();
};

void CopyHtmlStatusTest::copyAsHtmlPutsThePageBesideThePlainText() {
    Fixture f;
    f.Put(0, 0, "Hi", Colours(1, 4, true));            // bright red on blue
    f.Put(2, 0, kZhong, Colours(2, 0, false, true));   // blinking green 中
    f.Put(0, 1, "<&>", Colours(7, 0));
    f.view->Session().SetSelection(CellRect::Cells(0, 0, 3, 1));
    QVERIFY(f.table.State(cmd::CopyHtml).enabled);
    QVERIFY(f.table.Execute(cmd::CopyHtml));

    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    QVERIFY(mime);
    QVERIFY(mime->hasHtml());
    QVERIFY(mime->hasFormat(QStringLiteral("text/html")));
    const QString html = mime->html();
    QVERIFY2(html.contains(QStringLiteral("charset=utf-8")), qPrintable(html.left(300)));
    QVERIFY(!html.contains(QStringLiteral("gb2312")));
    // The page's colours: bright red text, a blue background, green blinking through the script.
    QVERIFY(html.contains(QStringLiteral("#ff0000")));
    QVERIFY(html.contains(QStringLiteral("#000080")));
    QVERIFY(html.contains(QStringLiteral("<font color=#008000 id=id00000")));
    QVERIFY(html.contains(QStringLiteral("setTimeout('hide()',800)")));
    QVERIFY(html.contains(QStringLiteral("Hi")));
    QVERIFY(html.contains(QStringLiteral("中")));
    QVERIFY(html.contains(QStringLiteral("&lt;&amp;&gt;")));
    // Beside it the text alone, no escape sequences.
    QVERIFY(mime->hasText());
    const QString text = mime->text();
    QVERIFY2(text.startsWith(QStringLiteral("Hi中")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("<&>")));
    QVERIFY(!text.contains(QChar(0x1b)));
    // The document is not touched.
    QVERIFY(!f.doc.IsModified());
}

void CopyHtmlStatusTest::copyAsHtmlMatchesTheConverterProgram() {
    // The page on the clipboard is the one Slimcode --html makes of the same
    // text, but for the encoding it names.
    Fixture f;
    f.Put(0, 0, "ab", Colours(3, 1));
    f.Put(2, 0, kZhong, Colours(6, 0, true));
    f.view->Session().SetSelection(CellRect::Cells(0, 0, 3, 0));
    QVERIFY(f.table.Execute(cmd::EditCopy));
    const QString ansi = QGuiApplication::clipboard()->mimeData()->text();
    QVERIFY(ansi.contains(QChar(0x1b)));
    QVERIFY(f.table.Execute(cmd::CopyHtml));
    const QString html = QGuiApplication::clipboard()->mimeData()->html();

    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("in.ans"));
    QFile file(in);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The editor's own plain text: the writer's text in the EscType form, in GBK.
    QByteArray gbk;
    for (QChar c : ansi)
        gbk += c == QChar(0x4E2D) ? QByteArray::fromStdString(kZhong) : QByteArray(1, char(c.unicode()));
    file.write(gbk);
    file.close();
    QProcess slimcode;
    slimcode.start(QStringLiteral(CELLSCRIBE_BINARY_DIR "/Slimcode"),
                   {QStringLiteral("--html"), in, QStringLiteral("--plain-start")});
    QVERIFY(slimcode.waitForFinished(30000));
    QCOMPARE(slimcode.exitCode(), 0);
    QString page = QString::fromStdString(
        gbk::ToUtf8(slimcode.readAllStandardOutput().toStdString()));
    page.replace(QStringLiteral("charset=gb2312"), QStringLiteral("charset=utf-8"));
    QCOMPARE(html, page);
}

void CopyHtmlStatusTest::cellPaneFollowsTheMouseAndTheCaret() {
    Editor editor;
    QVERIFY(editor.Start());
    CMainFrame* frame = editor.app->MainFrame();
    frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(frame));
    CCellscribeView* view = frame->View();
    CAnsiPage& page = editor.app->Document().CurrentPage();
    page.SetCell(4, 2, 0xD6, Colours(1, 4, true, true));
    page.SetCell(5, 2, 0xD0, Colours(1, 4, true, true));
    page.SetCell(0, 0, 'Q', Colours(7, 0));
    QLabel* pane = frame->StatusPane(pane::Cell);
    QVERIFY(pane);

    // The mouse over the second half of 中 (column 6, row 3 as the user counts).
    const int w = view->CellWidth();
    const QPointF at(5 * w + w / 2, 2 * 2 * w + w);
    QMouseEvent move(QEvent::MouseMove, at, view->viewport()->mapToGlobal(at), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &move);
    QTRY_COMPARE(pane->text(), QStringLiteral("中 GBK D6D0 U+4E2D  前景 1 背景 4 高亮 闪烁"));
    QTRY_COMPARE(frame->StatusPane(pane::Position)->text(), QStringLiteral("6,3"));

    // The caret moved by key: the pane tells about the caret's cell.
    view->setFocus();
    view->Session().MoveCaretTo(0, 0, CEditSession::CaretCell::AsGiven);
    QTRY_COMPARE(pane->text(), QStringLiteral("Q GBK 51 U+0051  前景 7 背景 0"));
    editor.Close();
}

QTEST_MAIN(CopyHtmlStatusTest)
#include "CopyHtmlStatusTest.moc"
