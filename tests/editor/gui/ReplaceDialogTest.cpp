// The replace dialog: its colour lists, the two length questions and their
// answers, the three scopes, and the command that opens one dialog only.
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest>

#include "GuiTestHelpers.h"
#include "app/CellscribeApp.h"
#include "command/CommandIds.h"
#include "command/CommandRegistry.h"
#include "document/CellscribeDoc.h"
#include "frame/MainFrame.h"
#include "page/AnsiPage.h"
#include "page/CellAttr.h"
#include "session/EditSession.h"
#include "tools/DrawingTools.h"
#include "shell/BesidePlacement.h"
#include "shell/ColourComboBox.h"
#include "view/CellscribeView.h"
#include "shell/ReplaceDialog.h"
#include "shell/ShellHooks.h"

namespace {

struct Fixture {
    CCellscribeDoc doc;
    std::unique_ptr<CEditSession> session;
    std::vector<shell::MessageRequest> asked;
    QMessageBox::StandardButton answer = QMessageBox::Ok;
    shell::MessageHook previous;
    Fixture(int w = 10, int h = 2, int frames = 1) {
        DocumentOptions o;
        o.pageWidth = w;
        o.pageHeight = h;
        doc.NewDocument(o);
        for (int i = 1; i < frames; ++i)
            doc.DuplicateFrame();
        session = std::make_unique<CEditSession>(doc);
        RegisterBuiltinTools(session->Tools());
        previous = shell::SetMessageHook([this](const shell::MessageRequest& r) {
            asked.push_back(r);
            return answer;
        });
    }
    ~Fixture() { shell::SetMessageHook(previous); }
    std::string Row(int frame, int row) {
        const CAnsiPage& p = doc.Page(frame);
        return std::string(reinterpret_cast<const char*>(p.TextRow(row)), p.Width());
    }
    void Put(int frame, int row, const std::string& text) {
        for (std::size_t i = 0; i < text.size(); ++i)
            doc.Page(frame).SetByte(int(i), row, std::uint8_t(text[i]));
    }
};

} // namespace

class ReplaceDialogTest : public QObject {
    Q_OBJECT
  private slots:
    void colourListsHoldTheirItems();
    void lengthQuestions_data();
    void lengthQuestions();
    void scopes_data();
    void scopes();
    void foregroundFromBlackToBlankMeansBrightWhite();
    void oneRowSelectionBecomesTheFindText();
    void typedTextIsInTheDocumentsCodePage();
    void screenshot();
    void commandOpensOneDialogAndForgetsItWhenClosed();
    void placedBesideWhatItAvoids_data();
    void placedBesideWhatItAvoids();
    void opensBesideTheSelection();
};

void ReplaceDialogTest::colourListsHoldTheirItems() {
    CColourComboBox fg(CColourComboBox::Foreground), bg(CColourComboBox::Background);
    QCOMPARE(fg.count(), 17);
    QCOMPARE(bg.count(), 9);
    QCOMPARE(fg.ColourValue(), -1);
    fg.setCurrentIndex(9);
    QCOMPARE(fg.ColourValue(), 8);
    QCOMPARE(fg.itemData(9, Qt::UserRole).toInt(), 30); // bright entries start at 30 again
    QCOMPARE(bg.itemData(8, Qt::UserRole).toInt(), 47);
}

void ReplaceDialogTest::lengthQuestions_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("row");        // Latin-1 view of the GBK row after
    QTest::addColumn<QString>("shownAfter"); // the replacement edit afterwards
    const QString yi = QString::fromLatin1("\xD2\xBB");
    QTest::newRow("shorter, No: only its bytes") << "abcab"
                                                 << "ab"
                                                 << "x" << int(QMessageBox::No) << "xbcxb     "
                                                 << "x";
    QTest::newRow("shorter, Yes: padded") << "abcab"
                                          << "ab"
                                          << "x" << int(QMessageBox::Yes) << "x cx      "
                                          << "x ";
    QTest::newRow("shorter, Cancel: nothing") << "abcab"
                                              << "ab"
                                              << "x" << int(QMessageBox::Cancel) << "abcab     "
                                              << "x";
    QTest::newRow("longer, OK: a split character becomes a space")
        << "abcab"
        << "ab" << QString::fromUtf8("x一") << int(QMessageBox::Ok) << "x cx      "
        << "x ";
    QTest::newRow("longer, OK: a whole character is kept")
        << "abcabc"
        << "abc" << QString::fromUtf8("一xy") << int(QMessageBox::Ok) << yi + "x" + yi + "x    "
        << QString::fromUtf8("一x");
    QTest::newRow("longer, Cancel: nothing") << "abcab"
                                             << "ab"
                                             << "xyz" << int(QMessageBox::Cancel) << "abcab     "
                                             << "xyz";
}

void ReplaceDialogTest::lengthQuestions() {
    QFETCH(QString, page);
    QFETCH(QString, find);
    QFETCH(QString, replacement);
    QFETCH(int, answer);
    QFETCH(QString, row);
    QFETCH(QString, shownAfter);
    Fixture f;
    f.Put(0, 0, page.toStdString());
    f.answer = QMessageBox::StandardButton(answer);
    CReplaceDialog dialog(f.doc, *f.session);
    dialog.FindEdit()->setText(find);
    dialog.ReplacementEdit()->setText(replacement);
    dialog.RunReplace();
    QCOMPARE(f.asked.size(), std::size_t(1));
    QCOMPARE(f.asked[0].caption, QStringLiteral("Cellscribe"));
    QCOMPARE(f.asked[0].icon, QMessageBox::Question);
    QCOMPARE(QString::fromLatin1(f.Row(0, 0).c_str()), row);
    QCOMPARE(dialog.ReplacementEdit()->text(), shownAfter);
}

void ReplaceDialogTest::scopes_data() {
    QTest::addColumn<int>("scope");
    QTest::addColumn<bool>("withSelection");
    QTest::addColumn<QString>("frame0");
    QTest::addColumn<QString>("frame1");
    QTest::newRow("selection") << 0 << true << "zzqq"
                               << "qqqq";
    QTest::newRow("selection without one") << 0 << false << "qqqq"
                                           << "qqqq";
    QTest::newRow("current page") << 1 << true << "zzzz"
                                  << "qqqq";
    QTest::newRow("all pages") << 2 << false << "zzzz"
                               << "zzzz";
}

void ReplaceDialogTest::scopes() {
    QFETCH(int, scope);
    QFETCH(bool, withSelection);
    QFETCH(QString, frame0);
    QFETCH(QString, frame1);
    Fixture f(4, 1, 2);
    f.Put(0, 0, "qqqq");
    f.Put(1, 0, "qqqq");
    f.doc.SwitchToFrame(0, false, false);
    if (withSelection) f.session->SetSelection(CellRect{0, 0, 1, 0});
    CReplaceDialog dialog(f.doc, *f.session);
    dialog.FindEdit()->setText("q");
    dialog.ReplacementEdit()->setText("z");
    dialog.ScopeButton(scope)->setChecked(true);
    QCOMPARE(dialog.RunReplace(), scope != 0 || withSelection);
    QCOMPARE(QString::fromLatin1(f.Row(0, 0).c_str()), frame0);
    QCOMPARE(QString::fromLatin1(f.Row(1, 0).c_str()), frame1);
    QVERIFY(f.asked.empty());
}

void ReplaceDialogTest::foregroundFromBlackToBlankMeansBrightWhite() {
    Fixture f(3, 1);
    CellAttr black;
    black.foreground = 0;
    f.doc.Page(0).SetAttr(0, 0, black);
    CReplaceDialog dialog(f.doc, *f.session);
    dialog.ColourList(1068)->SetColourValue(0);
    QVERIFY(dialog.RunReplace());
    QCOMPARE(f.doc.Page(0).Attr(0, 0).foreground, 7);
    QCOMPARE(f.doc.Page(0).Attr(0, 0).bold, 1);
    QCOMPARE(f.doc.Page(0).Attr(1, 0).bold, 0); // a white cell is left as it was
}

void ReplaceDialogTest::oneRowSelectionBecomesTheFindText() {
    Fixture f(6, 2);
    f.Put(0, 0, "hello");
    f.Put(0, 1, "world");
    f.session->SetSelection(CellRect{1, 0, 3, 0});
    QCOMPARE(CReplaceDialog(f.doc, *f.session).FindEdit()->text(), QStringLiteral("ell"));
    f.session->SetSelection(CellRect{1, 0, 3, 1});
    QCOMPARE(CReplaceDialog(f.doc, *f.session).FindEdit()->text(), QString());
}

// In a CP437 document "░" typed into the dialog is the one byte 0xB0, and the
// selection shows as its glyphs; a character the code page lacks is refused
// with a message rather than searched for as "?".
void ReplaceDialogTest::typedTextIsInTheDocumentsCodePage() {
    Fixture f(6, 1);
    QVERIFY(f.doc.ChangeCodePage(437));
    f.Put(0, 0, "\xB0?\xB0\xB1\xDB.");
    f.session->SetSelection(CellRect{2, 0, 4, 0});
    CReplaceDialog dialog(f.doc, *f.session);
    QCOMPARE(dialog.FindEdit()->text(), QString::fromUtf8("░▒█"));
    dialog.FindEdit()->setText(QString::fromUtf8("░"));
    dialog.ReplacementEdit()->setText(QString::fromUtf8("▓"));
    QVERIFY(dialog.RunReplace());
    QVERIFY(f.asked.empty());
    QCOMPARE(f.Row(0, 0), std::string("\xB2?\xB2\xB1\xDB."));

    dialog.FindEdit()->setText(QString::fromUtf8("中"));
    dialog.ReplacementEdit()->setText(QStringLiteral("x"));
    QVERIFY(!dialog.RunReplace());
    QCOMPARE(f.asked.size(), std::size_t(1));
    QCOMPARE(f.asked[0].icon, QMessageBox::Warning);
    QVERIFY(f.asked[0].text.contains(QStringLiteral("437")));
    QCOMPARE(f.Row(0, 0), std::string("\xB2?\xB2\xB1\xDB."));
}

void ReplaceDialogTest::screenshot() {
    Fixture f;
    CReplaceDialog dialog(f.doc, *f.session);
    dialog.ColourList(1068)->SetColourValue(1);
    dialog.ColourList(1073)->SetColourValue(4);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.windowTitle(), QString::fromUtf8("替换"));
    const QImage shot = dialog.grab().toImage();
    QVERIFY(shot.width() > 200);
    // The closed list shows its colour's swatch, not an empty field.
    const auto shows = [](QWidget* w, std::uint32_t rgb) {
        const QImage image = w->grab().toImage();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if ((image.pixel(x, y) & 0xFFFFFF) == rgb) return true;
        return false;
    };
    QVERIFY(shows(dialog.ColourList(1068), kPalette[1]));
    QVERIFY(shows(dialog.ColourList(1073), kPalette[4]));
    QVERIFY(!shows(dialog.ColourList(1069), kPalette[1]));
    QDir().mkpath(QStringLiteral(CELLSCRIBE_BINARY_DIR "/screenshots"));
    shot.save(QStringLiteral(CELLSCRIBE_BINARY_DIR "/screenshots/replace-dialog.png"));
}

void ReplaceDialogTest::commandOpensOneDialogAndForgetsItWhenClosed() {
    testing_gui::Editor editor;
    QVERIFY(editor.Start());
    CCommandRegistry& commands = editor.app->MainFrame()->Commands();
    QVERIFY(editor.app->ReplaceDialog() == nullptr);
    QVERIFY(commands.Execute(cmd::EditReplace));
    QPointer<CReplaceDialog> first = editor.app->ReplaceDialog();
    QVERIFY(first);
    QVERIFY(first->isVisible());
    QVERIFY(!first->isModal());
    QCOMPARE(first->parentWidget(), static_cast<QWidget*>(editor.app->MainFrame()));
    QVERIFY(commands.Execute(cmd::EditReplace));
    QCOMPARE(editor.app->ReplaceDialog(), first.data()); // the open one gets the focus
    // Closing destroys it, also by Esc; the next command makes a fresh one.
    first->ScopeButton(2)->setChecked(true);
    first->close();
    QTRY_VERIFY(first.isNull());
    QVERIFY(commands.Execute(cmd::EditReplace));
    QPointer<CReplaceDialog> second = editor.app->ReplaceDialog();
    QTest::keyClick(second.data(), Qt::Key_Escape);
    QTRY_VERIFY(second.isNull());
    QVERIFY(editor.app->ReplaceDialog() == nullptr);
    QVERIFY(commands.Execute(cmd::EditReplace));
    QVERIFY(editor.app->ReplaceDialog() != nullptr);
    QCOMPARE(editor.app->ReplaceDialog()->Scope(), 1);
    editor.Stop();
}

void ReplaceDialogTest::placedBesideWhatItAvoids_data() {
    QTest::addColumn<QRect>("avoid");
    QTest::addColumn<QPoint>("expect");
    // A 300 x 200 window on a 1000 x 700 screen.
    QTest::newRow("room at the right") << QRect(100, 100, 200, 50) << QPoint(308, 100);
    QTest::newRow("only at the left") << QRect(600, 100, 390, 50) << QPoint(292, 100);
    QTest::newRow("only below") << QRect(10, 100, 980, 50) << QPoint(10, 158);
    QTest::newRow("only above") << QRect(10, 400, 980, 290) << QPoint(10, 192);
    QTest::newRow("kept on the screen") << QRect(100, 650, 200, 40) << QPoint(308, 500);
    QTest::newRow("no room anywhere: the roomiest side")
        << QRect(50, 50, 900, 600) << QPoint(700, 50);
}

void ReplaceDialogTest::placedBesideWhatItAvoids() {
    QFETCH(QRect, avoid);
    QFETCH(QPoint, expect);
    const QRect screen(0, 0, 1000, 700);
    const QSize size(300, 200);
    const QPoint at = PlaceBeside(avoid, size, screen);
    QCOMPARE(at, expect);
    QVERIFY(screen.contains(QRect(at, size)));
}

void ReplaceDialogTest::opensBesideTheSelection() {
    testing_gui::Editor editor;
    QVERIFY(editor.Start());
    CMainFrame* frame = editor.app->MainFrame();
    frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(frame));
    editor.app->Session().SetSelection(CellRect::Cells(2, 3, 12, 6));
    QVERIFY(frame->Commands().Execute(cmd::EditReplace));
    CReplaceDialog* dialog = editor.app->ReplaceDialog();
    QVERIFY(dialog);
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    const QRect selection = frame->View()->SelectionOnScreen();
    QVERIFY(!selection.isEmpty());
    QVERIFY2(!dialog->frameGeometry().intersects(selection),
             qPrintable(QStringLiteral("%1,%2 %3x%4").arg(dialog->x()).arg(dialog->y())
                            .arg(dialog->width()).arg(dialog->height())));
    QTest::keyClick(dialog, Qt::Key_Escape);
    QTRY_VERIFY(editor.app->ReplaceDialog() == nullptr);
    editor.Stop();
}

QTEST_MAIN(ReplaceDialogTest)
#include "ReplaceDialogTest.moc"
