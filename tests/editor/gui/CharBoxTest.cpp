// The character box in the running editor: the set menu, typing a character
// from the grid into the page, the recently used characters, and the set
// dialog's save and close rules against the character-set file.
#include <QDockWidget>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QToolBar>
#include <QtTest>

#include "GuiTestHelpers.h"
#include "app/CellscribeApp.h"
#include "charbox/CharBox.h"
#include "charbox/CharGrid.h"
#include "charbox/RecentCharsBar.h"
#include "charset/CharSetFile.h"
#include "command/CommandIds.h"
#include "frame/MainFrame.h"
#include "command/ShortcutKey.h"
#include "page/AnsiPage.h"
#include "profile/Profile.h"
#include "session/EditSession.h"
#include "shell/CharSetDialog.h"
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
