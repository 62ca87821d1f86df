// The character box in the running editor: the set menu, typing a character
// from the grid into the page, the recently used characters, and the set
// dialog's save and close rules against the character-set file; what the
// box, the bar and the clipboard give a document of another code page.
#include <QClipboard>
#include <QDockWidget>
#include <QLabel>
#include <QMenuBar>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QToolBar>
#include <QtTest>

#include "GuiTestHelpers.h"
#include "app/CellscribeApp.h"
#include "charbox/CharBox.h"
#include "charbox/CharGrid.h"
#include "charbox/RecentCharsBar.h"
#include "charset/CharSetFile.h"
#include "document/CellscribeDoc.h"
#include "render/VgaFont.h"
#include "command/CommandIds.h"
#include "frame/MainFrame.h"
#include "command/ShortcutKey.h"
#include "page/AnsiPage.h"
#include "profile/Profile.h"
#include "session/EditSession.h"
#include "shell/CharSetDialog.h"
#include "shell/UiText.h"
#include "view/CellscribeView.h"

using namespace testing_gui;

namespace {

// "█" in GBK.
const char* const kFullBlock = "\xA8\x80";

QString Home(const Editor& editor, const char* file) {
    return editor.home.path() + QLatin1Char('/') + QLatin1String(file);
}

void WriteCharSets(const Editor& editor, const std::string& bytes) {
    QFile f(Home(editor, "CharSet.ini"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes.data(), qint64(bytes.size()));
}

std::string FiveSets() {
    std::string ini = "[CharSet]\r\nCharSetNames=a|b|c|d|e\r\n";
    for (int i = 0; i < 5; ++i)
        ini += "CharSet" + std::to_string(i) + "=" + std::string(1, char('p' + i)) + "\r\n";
    return ini;
}

QStringList MenuTexts(QMenu& menu) {
    QStringList texts;
    for (QAction* a : menu.actions())
        texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return texts;
}

} // namespace

class CharBoxTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<Editor> editor_;
    CMainFrame* frame() { return editor_->app->MainFrame(); }
    CCharBox* box() { return frame()->CharBox(); }
    CCharGrid* grid() { return box()->Grid(); }
    CAnsiPage& page() { return editor_->app->Document().CurrentPage(); }
    CEditSession& session() { return editor_->app->Session(); }

    // Starts the editor with `charSets` as its character-set file (none when empty).
    void start(const std::string& charSets) {
        editor_ = std::make_unique<Editor>();
        if (!charSets.empty()) WriteCharSets(*editor_, charSets);
        QVERIFY(editor_->Start());
        QDockWidget* dock = qobject_cast<QDockWidget*>(frame()->Bar(bar::CharBox));
        dock->setFloating(false);
        dock->show();
        dock->resize(200, 300);
        box()->resize(200, 300);
        QCoreApplication::processEvents();
    }

    // Opens a CP437 text of the user's folder, as the Open dialog's choice does.
    void openCp437(const char* text) {
        QFile f(Home(*editor_, "scene.ans"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text);
        f.close();
        QVERIFY(editor_->app->OpenDocumentPath(Home(*editor_, "scene.ans").toStdString(), 437));
        QCOMPARE(editor_->app->Document().CodePage(), 437);
        QCoreApplication::processEvents();
    }
    // The document properties' change of code page, then what the frame does after it.
    void changeCodePage(int codePage) {
        QVERIFY(editor_->app->Document().ChangeCodePage(codePage));
        frame()->UpdateTitle();
    }

    void click(const GridCell& cell) {
        const QPoint at = grid()->CellRect(cell).topLeft() + QPoint(5, 5);
        QTest::mouseMove(grid()->viewport(), at);
        QTest::mousePress(grid()->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(grid()->viewport(), Qt::LeftButton, {}, at);
    }

  private slots:
    void cleanup() {
        if (editor_) editor_->Stop();
        editor_.reset();
    }

    void noFileGivesTheDefaultSetAndAnEmptyGrid() {
        start({});
        QMenu menu;
        box()->BuildSetMenu(menu);
        QCOMPARE(MenuTexts(menu), (QStringList{QStringLiteral("默认字符集"), QStringLiteral("-"),
                                               QStringLiteral("配置字符集(&C)...")}));
        QVERIFY(menu.actions().first()->isChecked());
        QCOMPARE(grid()->Model().MaxRowLength(), 0);
        QVERIFY(!grid()->Model().CellAt(5, 5));
    }

    void clickingTypesTheCharacterAndPutsItFirstInTheBar() {
        start("[CharSet]\nCharSetNames=one\nCharSet0=ab\x1Bx y\n");
        QCOMPARE(grid()->Model().RowCount(), 2);
        const QRect space = grid()->CellRect({1, 1});
        QVERIFY(!grid()->Model().CellAt(space.left() + 5, space.top() + 5));
        click({0, 1});
        QCOMPARE(page().Byte(0, 0), std::uint8_t('x'));
        QCOMPARE(session().CaretX(), 1);
        QCOMPARE(frame()->RecentCharsBar()->Chars().At(0), u'x');
        QCOMPARE(frame()->RecentCharsBar()->Chars().At(1), u'A');
        QVERIFY(grid()->Model().Chosen() == (GridCell{0, 1}));

        // Inserting it again leaves the bar's order alone.
        const auto before = frame()->RecentCharsBar()->Chars().All();
        click({0, 1});
        QCOMPARE(page().Byte(1, 0), std::uint8_t('x'));
        QVERIFY(frame()->RecentCharsBar()->Chars().All() == before);

        // A space is no target: the page stays as it was.
        click({1, 1});
        QCOMPARE(page().Byte(2, 0), std::uint8_t(' '));
    }

    void aDoubleByteCharacterIsOneUndoStep() {
        start(std::string("[CharSet]\nCharSetNames=blocks\nCharSet0=") + kFullBlock + "\n");
        QVERIFY(!session().CanUndo());
        grid()->KeyDown(vk::Home);
        grid()->KeyDown(vk::Return);
        QCOMPARE(page().Byte(0, 0), std::uint8_t(0xA8));
        QCOMPARE(page().Byte(1, 0), std::uint8_t(0x80));
        QVERIFY(page().IsLeadCell(0, 0));
        QCOMPARE(frame()->RecentCharsBar()->Chars().At(0), u'\u2588');
        session().Undo();
        QCOMPARE(page().Byte(0, 0), std::uint8_t(' '));
        QCOMPARE(page().Byte(1, 0), std::uint8_t(' '));
        QVERIFY(!session().CanUndo());
    }

    void recentButtonTypesItsCharacter() {
        start({});
        QToolBar* bar = qobject_cast<QToolBar*>(frame()->Bar(bar::RecentChars));
        QCOMPARE(bar->actions().size(), 20);
        bar->actions().at(2)->trigger(); // "C"
        QCOMPARE(page().Byte(0, 0), std::uint8_t('C'));
        QCOMPARE(frame()->RecentCharsBar()->Chars().At(0), u'A'); // already listed
        frame()->RecentCharsBar()->PushRecentChar(u'\u2588');
        frame()->ExecuteCommand(28000);
        QCOMPARE(page().Byte(1, 0), std::uint8_t(0xA8));
        QCOMPARE(page().Byte(2, 0), std::uint8_t(0x80));
        session().Undo();
        QCOMPARE(page().Byte(1, 0), std::uint8_t(' ')); // the block was one step
        QCOMPARE(page().Byte(0, 0), std::uint8_t('C'));
    }

    void setMenuSwitchesSetsAndTheChoiceIsKept() {
        start(FiveSets());
        QCOMPARE(box()->SetNames().size(), std::size_t(5));
        QVERIFY(frame()->ExecuteCommand(29003));
        QCOMPARE(box()->CurrentSet(), 3);
        QCOMPARE(grid()->Model().CharAt({0, 0}), u's');
        QVERIFY(frame()->Commands().State(29003).checked);
        QVERIFY(!frame()->Commands().State(29001).checked);
        QVERIFY(!frame()->Commands().State(29007).enabled); // no eighth set
        grid()->KeyDown(vk::Add);
        QVERIFY(editor_->Close());

        profile::CProfile settings;
        QVERIFY(settings.Load(editor_->IniPath().toStdString()));
        QCOMPARE(settings.GetInt("Data", "CurCharSet", -1), 3);
        QCOMPARE(settings.GetInt("Dialog", "CharBox.GridSize", -1), 7);
        QCOMPARE(settings.GetInt("Cellscribe3.0.0010", "AttachCharBox", -1), 1);
        QCOMPARE(settings.GetInt("Cellscribe3.0.0010", "AttachType", -1), 0);
        QVERIFY(editor_->Start());
        QCOMPARE(box()->CurrentSet(), 3);
        QCOMPARE(grid()->Model().GridSize(), 7);
    }

    void storedSetBeyondTheSetsSelectsTheFirst() {
        editor_ = std::make_unique<Editor>();
        WriteCharSets(*editor_, FiveSets());
        QFile ini(editor_->IniPath());
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[Data]\r\nCurCharSet=9\r\n");
        ini.close();
        QVERIFY(editor_->Start());
        QCOMPARE(box()->CurrentSet(), 0);
        QCOMPARE(grid()->Model().CharAt({0, 0}), u'p');
    }

    void dialogSavingFewerSetsDeletesTheRestFromTheFile() {
        start(FiveSets());
        int result = -1;
        std::vector<int> rowsAfterDelete;
        DialogAnswer answer([&](QDialog& d) {
            auto& dialog = static_cast<CCharSetDialog&>(d);
            dialog.List()->setCurrentRow(3);
            dialog.DeleteSet();
            rowsAfterDelete.push_back(dialog.List()->currentRow());
            dialog.DeleteSet();
            rowsAfterDelete.push_back(dialog.List()->currentRow());
            // The text edited for "c" goes with it.
            dialog.TextEdit()->setPlainText(QStringLiteral("r1\nr2"));
            dialog.List()->setCurrentRow(0);
            dialog.UpdateMenuState();
            if (!dialog.Save()) return int(QDialog::Rejected);
            dialog.TryClose();
            result = dialog.result();
            return result;
        });
        frame()->ExecuteCommand(cmd::ConfigureCharSets);
        QCOMPARE(result, int(QDialog::Accepted));
        // The next one takes the deleted one's place, then the last one.
        QCOMPARE(rowsAfterDelete, (std::vector<int>{3, 2}));

        profile::CProfile file;
        QVERIFY(file.Load(Home(*editor_, "CharSet.ini").toStdString()));
        QCOMPARE(QString::fromStdString(file.GetString("CharSet", "CharSetNames")),
                 QStringLiteral("a|b|c"));
        QCOMPARE(file.GetString("CharSet", "CharSet2"), std::string("r1\x1Br2"));
        QVERIFY(!file.HasKey("CharSet", "CharSet3"));
        QVERIFY(!file.HasKey("CharSet", "CharSet4"));
        QCOMPARE(box()->SetNames().size(), std::size_t(3)); // reloaded after OK
    }

    void closingAfterARenameAsksAndNoKeepsTheSets() {
        start(FiveSets());
        MessageRecorder messages(QMessageBox::No);
        CCharSetDialog dialog(*editor_->app);
        dialog.RenameSet(dialog.List()->item(1));
        QVERIFY(dialog.Modified());
        dialog.TryClose();
        QCOMPARE(int(messages.requests.size()), 1);
        QCOMPARE(messages.requests[0].caption, QStringLiteral("字符集配置"));
        QCOMPARE(messages.requests[0].text, QStringLiteral("字符集的配置已经改变，是否保存？"));
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QFile file(Home(*editor_, "CharSet.ini"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll().toStdString(), FiveSets()); // nothing was written
        QCOMPARE(box()->SetNames().size(), std::size_t(5));
    }

    void closeQuestionCancelKeepsTheDialogOpen() {
        start(FiveSets());
        MessageRecorder messages(QMessageBox::Cancel);
        CCharSetDialog dialog(*editor_->app);
        dialog.show();
        dialog.TextEdit()->setPlainText(QStringLiteral("changed"));
        dialog.TryClose();
        QVERIFY(dialog.isVisible());
        messages.SetAnswer(QMessageBox::Yes);
        dialog.TryClose();
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        profile::CProfile file;
        QVERIFY(file.Load(Home(*editor_, "CharSet.ini").toStdString()));
        QCOMPARE(file.GetString("CharSet", "CharSet0"), std::string("changed"));
    }

    void menuStateFollowsTheSelection() {
        start(FiveSets());
        CCharSetDialog dialog(*editor_->app);
        auto state = [&](int id) {
            dialog.UpdateMenuState();
            for (QAction* a : dialog.EditMenu()->actions())
                if (a->data().toInt() == id) return a->isEnabled();
            return false;
        };
        dialog.List()->setCurrentRow(0);
        QVERIFY(!state(cmd::CharSetUp));
        QVERIFY(state(cmd::CharSetDown));
        dialog.List()->setCurrentRow(4);
        QVERIFY(state(cmd::CharSetUp));
        QVERIFY(!state(cmd::CharSetDown));
        QVERIFY(state(cmd::CharSetDelete));
        dialog.NewSet();
        QCOMPARE(dialog.List()->count(), 6);
        QCOMPARE(dialog.List()->currentItem()->text(), QStringLiteral("<新建字符集>"));
        const std::vector<charset::CharSet> sets = dialog.Sets();
        QCOMPARE(sets.back().text, std::string());
    }

    void attachedFloatingBoxFollowsTheView() {
        start({});
        auto* dock = qobject_cast<QDockWidget*>(frame()->Bar(bar::CharBox));
        frame()->resize(800, 500);
        frame()->show();
        QVERIFY(QTest::qWaitForWindowExposed(frame()));
        dock->setFloating(true);
        dock->show();
        box()->Attach().attached = true;
        box()->Attach().attachOffset = 10;
        frame()->resize(900, 500);
        QCoreApplication::processEvents();
        QWidget* view = frame()->View();
        const QPoint viewTopRight = view->mapToGlobal(QPoint(view->width(), 0));
        QCOMPARE(dock->frameGeometry().right() + 1, viewTopRight.x() + 2);
        QCOMPARE(dock->frameGeometry().top(), viewTopRight.y() + 10);
    }

    void cp437DocumentOffersItsGlyphTable() {
        start(FiveSets());
        QCOMPARE(box()->CodePage(), 936);
        QVERIFY(!box()->ShowsCodePageTable());
        QVERIFY(!grid()->GlyphFont());
        openCp437("hi");
        QCOMPARE(box()->CodePage(), 437);
        QVERIFY(box()->ShowsCodePageTable());
        // As the canvas draws CP437: the VGA font (id 0), kept as the grid's own copy.
        QVERIFY(vga_font::Default());
        QVERIFY(grid()->GlyphFont());
        QCOMPARE(grid()->GlyphFont()->id, vga_font::Default()->id);
        QVERIFY(grid()->GlyphFont()->glyphs == vga_font::Default()->glyphs);
        QCOMPARE(grid()->Model().RowCount(), 16);

        QMenu menu;
        box()->BuildSetMenu(menu);
        const QStringList texts = MenuTexts(menu);
        QCOMPARE(texts.first(), QStringLiteral("CP437 全部字符"));
        QCOMPARE(texts.at(1), QStringLiteral("-"));
        QCOMPARE(texts.at(2), QStringLiteral("a"));
        QVERIFY(menu.actions().first()->isChecked());
        QVERIFY(!menu.actions().at(2)->isChecked());

        // ░ (0xB0) at row 11, column 0 types its one byte, one undo step.
        session().MoveCaretTo(2, 0);
        click({0, 0xB});
        QCOMPARE(page().Byte(2, 0), std::uint8_t(0xB0));
        QCOMPARE(session().CaretX(), 3);
        QCOMPARE(frame()->RecentCharsBar()->Chars().At(0), u'\u2591');
        click({1, 0}); // ☺
        QCOMPARE(page().Byte(3, 0), std::uint8_t(0x01));
        session().Undo();
        QCOMPARE(page().Byte(3, 0), std::uint8_t(' '));
        QCOMPARE(page().Byte(2, 0), std::uint8_t(0xB0));
        // ← is ESC: shown, never typed.
        click({0xB, 1});
        QCOMPARE(page().Byte(3, 0), std::uint8_t(' '));
        QCOMPARE(session().CaretX(), 3);

        // A set of the file in the CP437 document, then the table again.
        frame()->ExecuteCommand(29001);
        QVERIFY(!box()->ShowsCodePageTable());
        QCOMPARE(box()->CurrentSet(), 1);
        QCOMPARE(grid()->Model().CharAt({0, 0}), u'q');
        frame()->ExecuteCommand(cmd::CodePageCharTable);
        QVERIFY(box()->ShowsCodePageTable());

        // A new GBK document: the set comes back, without the table or the bitmap font.
        MessageRecorder discard(QMessageBox::No); // the typing is not saved
        QVERIFY(editor_->app->NewDocument());
        QCoreApplication::processEvents();
        QCOMPARE(box()->CodePage(), 936);
        QVERIFY(!box()->ShowsCodePageTable());
        QVERIFY(!grid()->GlyphFont());
        QCOMPARE(grid()->Model().CharAt({0, 0}), u'q');
        QVERIFY(!frame()->Commands().State(cmd::CodePageCharTable).enabled);
    }

    void big5DocumentDisablesWhatBig5Lacks() {
        // "们中" in GBK: Big5 has only the second.
        start("[CharSet]\nCharSetNames=one\nCharSet0=\xC3\xC7\xD6\xD0\n");
        changeCodePage(950);
        QCOMPARE(box()->CodePage(), 950);
        QVERIFY(!box()->ShowsCodePageTable());
        QVERIFY(!grid()->Model().Enabled({0, 0}));
        QVERIFY(grid()->Model().Enabled({1, 0}));
        click({0, 0});
        QCOMPARE(page().Byte(0, 0), std::uint8_t(' ')); // never a "?"
        QVERIFY(!session().CanUndo());
        click({1, 0});
        QCOMPARE(page().Byte(0, 0), std::uint8_t(0xA4));
        QCOMPARE(page().Byte(1, 0), std::uint8_t(0xA4));
        QVERIFY(page().IsLeadCell(0, 0));
        session().Undo();
        QCOMPARE(page().Byte(0, 0), std::uint8_t(' '));

        // The disabled character is drawn greyed: its darkest ink stays as
        // light as the disabled text colour, the other one's is the text's.
        grid()->resize(200, 200);
        const QImage cells = grid()->viewport()->grab().toImage();
        const int disabled = grid()->palette().color(QPalette::Disabled, QPalette::Text).lightness();
        const int enabled = grid()->palette().color(QPalette::Active, QPalette::Text).lightness();
        QVERIFY(disabled > enabled + 40);
        auto darkest = [&](const GridCell& cell) {
            int least = 255;
            const QRect r = grid()->CellRect(cell).adjusted(2, 2, -2, -2);
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    least = std::min(least, cells.pixelColor(x, y).lightness());
            return least;
        };
        QVERIFY(darkest({0, 0}) >= disabled - 8);
        QVERIFY(darkest({1, 0}) <= enabled + 8);
    }

    // File's new documents in the other code pages, and the box following them.
    void newDocumentCommandsChooseTheCodePage() {
        start({});
        struct {
            int command, codePage;
            const char* pane;
        } cases[] = {{cmd::NewCp437Document, 437, "CP437"},
                     {cmd::NewBig5Document, 950, "Big5 (950)"},
                     {cmd::FileNew, 936, "GBK (936)"}};
        for (const auto& c : cases) {
            QVERIFY(frame()->Commands().Execute(c.command));
            QCoreApplication::processEvents();
            QCOMPARE(editor_->app->Document().CodePage(), c.codePage);
            QCOMPARE(page().CodePage(), c.codePage);
            QVERIFY(!editor_->app->Document().IsModified());
            QCOMPARE(frame()->StatusPane(pane::CodePage)->text(), QString::fromLatin1(c.pane));
            QCOMPARE(box()->CodePage(), c.codePage);
            QCOMPARE(box()->ShowsCodePageTable(), c.codePage == 437);
        }
        // The File menu offers them right after File New.
        QMenu* file = frame()->menuBar()->actions().first()->menu();
        QVERIFY(file);
        QStringList ids;
        for (QAction* a : file->actions().mid(0, 3)) ids << a->data().toString();
        QCOMPARE(ids, (QStringList{QStringLiteral("57600"), QStringLiteral("33281"),
                                   QStringLiteral("33282")}));
        QCOMPARE(file->actions().at(1)->text(), QStringLiteral("新建 CP437 文档(&4)"));
    }

    // UTF-8 text pasted into a CP437 document: mapped where CP437 has a byte
    // it draws, the rest "?" and counted; copied back out as text, in Unicode again.
    void clipboardTextCrossesIntoAndOutOfCp437() {
        start({});
        QVERIFY(frame()->Commands().Execute(cmd::NewCp437Document));
        QGuiApplication::clipboard()->setText(QStringLiteral("░▓中A☺←"));
        QVERIFY(frame()->Commands().Execute(cmd::EditPaste));
        // ☺ is drawn from its byte; ← would be an escape.
        const std::uint8_t expected[] = {0xB0, 0xB2, '?', 'A', 0x01, '?'};
        for (int x = 0; x < 6; ++x) QCOMPARE(page().Byte(x, 0), expected[x]);
        QVERIFY(!page().IsLeadCell(0, 0));
        const QString message = frame()->statusBar()->currentMessage();
        QVERIFY2(message.contains(QStringLiteral("2 个字符")) && message.contains(QStringLiteral("CP437")),
                 qPrintable(message));

        session().SetSelection(CellRect::Cells(0, 0, 3, 0));
        QVERIFY(frame()->Commands().Execute(cmd::CopyPlainText));
        QVERIFY2(QGuiApplication::clipboard()->text().contains(QStringLiteral("░▓?A")),
                 qPrintable(QGuiApplication::clipboard()->text()));

        // Typing: é is a byte of CP437, 中 is left out and said so.
        session().ClearSelection();
        session().MoveCaretTo(0, 2);
        frame()->statusBar()->clearMessage();
        for (const QChar ch : QStringLiteral("é中")) {
            // A key of a layout that types the character (Qt's key code is its Unicode).
            QKeyEvent press(QEvent::KeyPress, int(ch.toUpper().unicode()), Qt::NoModifier,
                            QString(ch));
            QKeyEvent release(QEvent::KeyRelease, int(ch.toUpper().unicode()), Qt::NoModifier,
                              QString(ch));
            QCoreApplication::sendEvent(frame()->View(), &press);
            QCoreApplication::sendEvent(frame()->View(), &release);
        }
        QCOMPARE(page().Byte(0, 2), std::uint8_t(0x82));
        QCOMPARE(page().Byte(1, 2), std::uint8_t(' '));
        QCOMPARE(session().CaretX(), 1);
        QVERIFY2(frame()->statusBar()->currentMessage().contains(QStringLiteral("1 个字符")),
                 qPrintable(frame()->statusBar()->currentMessage()));

        // What CP437 has throughout leaves no message.
        frame()->statusBar()->clearMessage();
        session().ClearSelection();
        QGuiApplication::clipboard()->setText(QStringLiteral("╔═╗"));
        QVERIFY(frame()->Commands().Execute(cmd::EditPaste));
        QVERIFY2(!frame()->statusBar()->currentMessage().contains(QStringLiteral("CP437")),
                 qPrintable(frame()->statusBar()->currentMessage()));
        bool corner = false; // ╔ went in as its one byte, wherever the paste put it
        for (int y = 0; y < page().Height(); ++y)
            for (int x = 0; x + 2 < page().Width(); ++x)
                corner |= page().Byte(x, y) == 0xC9 && page().Byte(x + 1, y) == 0xCD &&
                          page().Byte(x + 2, y) == 0xBB;
        QVERIFY(corner);
    }

    void recentCharacterTheCodePageLacksIsRefusedWithAMessage() {
        start({});
        frame()->RecentCharsBar()->PushRecentChar(u'\u4E2D'); // 中, kept from GBK
        frame()->RecentCharsBar()->PushRecentChar(u'\u2588'); // █, in both
        changeCodePage(437);
        frame()->ExecuteCommand(28001);
        QCOMPARE(page().Byte(0, 0), std::uint8_t(' '));
        QVERIFY(!session().CanUndo());
        const QString message = frame()->statusBar()->currentMessage();
        QVERIFY2(message.contains(QStringLiteral("中")) && message.contains(QStringLiteral("CP437")),
                 qPrintable(message));
        frame()->ExecuteCommand(28000);
        QCOMPARE(page().Byte(0, 0), std::uint8_t(0xDB)); // █ converts to its one byte
        QCOMPARE(session().CaretX(), 1);
        // Back in GBK the same button types GBK's two bytes again.
        changeCodePage(936);
        frame()->ExecuteCommand(28000);
        QCOMPARE(page().Byte(1, 0), std::uint8_t(0xA8));
        QCOMPARE(page().Byte(2, 0), std::uint8_t(0x80));
    }

    // The shipped sets in the box docked beside the view; the picture is
    // left in the build folder to be looked at.
    void dockedBoxShowsTheShippedSets() {
        editor_ = std::make_unique<Editor>();
        QFile shipped(QStringLiteral(CELLSCRIBE_SOURCE_DIR "/examples/CharSet.ini"));
        QVERIFY(shipped.copy(Home(*editor_, "CharSet.ini")));
        QVERIFY(editor_->Start());
        auto* dock = qobject_cast<QDockWidget*>(frame()->Bar(bar::CharBox));
        dock->setFloating(false);
        frame()->addDockWidget(Qt::RightDockWidgetArea, dock);
        dock->show();
        frame()->resize(900, 600);
        frame()->show();
        QVERIFY(QTest::qWaitForWindowExposed(frame()));
        QVERIFY(box()->SetNames().size() >= 5);
        frame()->ExecuteCommand(29001);
        grid()->KeyDown(vk::Home);
        grid()->KeyDown(vk::Right);
        grid()->KeyDown(vk::Return);
        grid()->KeyDown(vk::Right);
        QCoreApplication::processEvents();
        QVERIFY(dock->width() >= 190);
        QVERIFY(dock->geometry().left() >= frame()->View()->geometry().right());

        const QImage cells = grid()->viewport()->grab().toImage();
        const QPoint chosen = grid()->CellRect({1, 0}).topLeft() + QPoint(3, 3);
        const QPoint hover = grid()->CellRect({2, 0}).topLeft() + QPoint(3, 3);
        QCOMPARE(cells.pixelColor(chosen), QColor(0, 95, 215));
        QCOMPARE(cells.pixelColor(hover), QColor(255, 255, 0));
        QCOMPARE(page().Byte(0, 0), std::uint8_t(0xA9)); // "│" (A9A6) went into the page
        QCOMPARE(page().Byte(1, 0), std::uint8_t(0xA6));
        QVERIFY(frame()->grab().save(QStringLiteral(CELLSCRIBE_BINARY_DIR "/charbox-docked.png")));
    }
};

QTEST_MAIN(CharBoxTest)
#include "CharBoxTest.moc"
