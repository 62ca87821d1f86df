// Choosing the interface language from the Tools menu: the menus change at
// once, dialogs when they open next, Qt's own texts follow, and the choice
// is there again after a restart.
#include <QDialogButtonBox>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QtTest>

#include "GuiTestHelpers.h"
#include "app/CellscribeApp.h"
#include "command/CommandIds.h"
#include "command/RangeIds.h"
#include "frame/MainFrame.h"
#include "profile/Profile.h"
#include "shell/InsertFramesDialog.h"
#include "shell/OptionsDialog.h"

using namespace testing_gui;

namespace {

QMenu* LanguageMenu(QWidget* root) {
    for (QMenu* menu : root->findChildren<QMenu*>()) {
        const QList<QAction*> actions = menu->actions();
        if (!actions.isEmpty() && actions.first()->data().toInt() == cmd::DefaultLanguage)
            return menu;
    }
    return nullptr;
}

QString YesText() {
    QDialogButtonBox box(QDialogButtonBox::Yes);
    return box.button(QDialogButtonBox::Yes)->text();
}

} // namespace

class LanguageSwitchTest : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void englishAndBackChangesMenusAtOnce();
    void dialogsTakeTheLanguageWhenTheyOpen();
    void choiceSurvivesARestart();

  private:
    // The Language menu as it opens, with the shipped English file listed.
    QMenu* openLanguageMenu();
    CMainFrame* frame() const { return editor_->app->MainFrame(); }
    std::unique_ptr<Editor> editor_;
};

void LanguageSwitchTest::init() {
    editor_ = std::make_unique<Editor>();
    QVERIFY(QDir(editor_->home.path()).mkdir(QStringLiteral("language")));
    QVERIFY(QFile::copy(QStringLiteral(CELLSCRIBE_BINARY_DIR "/language/ceeng.ini"),
                        editor_->home.filePath(QStringLiteral("language/ceeng.ini"))));
    QVERIFY(editor_->Start());
}

void LanguageSwitchTest::cleanup() {
    editor_->Stop();
    editor_.reset();
}

QMenu* LanguageSwitchTest::openLanguageMenu() {
    QMenu* menu = LanguageMenu(frame());
    if (menu) emit menu->aboutToShow();
    return menu;
}

void LanguageSwitchTest::englishAndBackChangesMenusAtOnce() {
    QAction* fileMenu = frame()->menuBar()->actions().at(0);
    QCOMPARE(fileMenu->text(), QStringLiteral("文件(&F)"));
    QCOMPARE(YesText(), QStringLiteral("是(&Y)"));

    QMenu* menu = openLanguageMenu();
    QVERIFY(menu);
    QAction* english = frame()->Action(range::LanguageFirst);
    QVERIFY(english);
    QCOMPARE(english->text(), QStringLiteral("English"));
    QVERIFY(menu->actions().contains(english));
    QVERIFY(!english->isChecked());
    // The built-in language is the active one, and its entry says so.
    QAction* builtin = frame()->Action(cmd::DefaultLanguage);
    QVERIFY(builtin->isCheckable());
    QVERIFY(builtin->isChecked());
    auto fontButton = [this](int id) {
        return frame()->Action(id)->icon().pixmap(QSize(16, 16)).toImage();
    };
    const QImage song = fontButton(cmd::FontSong), kai = fontButton(cmd::FontKai);

    english->trigger();
    QCOMPARE(fileMenu->text(), QStringLiteral("&File"));
    // The font buttons' letters are the language's too.
    QVERIFY(fontButton(cmd::FontSong) != song);
    QVERIFY(fontButton(cmd::FontKai) != kai);
    QCOMPARE(frame()->Action(cmd::FileNew)->text(), QStringLiteral("&New\tCtrl+N"));
    QCOMPARE(frame()->Action(cmd::FileNew)->statusTip(), QStringLiteral("Create a new document"));
    QCOMPARE(frame()->Action(cmd::FileNew)->toolTip(), QStringLiteral("New"));
    // Qt's own texts are English too.
    QCOMPARE(YesText(), QStringLiteral("&Yes"));
    QCOMPARE(profile::ReadProfileInt(editor_->IniPath().toStdString(), "Cellscribe3.0.0010",
                                     "CodePage", -1),
             437);
    openLanguageMenu();
    frame()->UpdateCommandStates();
    QVERIFY(frame()->Action(range::LanguageFirst)->isChecked());
    QVERIFY(!frame()->Action(cmd::DefaultLanguage)->isChecked());

    // The built-in language: there is no "chs" file, so the built-in texts
    // come back, also where English had replaced them.
    frame()->Action(cmd::DefaultLanguage)->trigger();
    QCOMPARE(fileMenu->text(), QStringLiteral("文件(&F)"));
    QCOMPARE(frame()->Action(cmd::FileNew)->text(), QStringLiteral("新建(&N)\tCtrl+N"));
    QCOMPARE(YesText(), QStringLiteral("是(&Y)"));
    QCOMPARE(profile::ReadProfileInt(editor_->IniPath().toStdString(), "Cellscribe3.0.0010",
                                     "CodePage", -1),
             936);
    QCOMPARE(fontButton(cmd::FontSong), song);
    frame()->UpdateCommandStates();
    QVERIFY(frame()->Action(cmd::DefaultLanguage)->isChecked());
    QVERIFY(!frame()->Action(range::LanguageFirst)->isChecked());
}

void LanguageSwitchTest::dialogsTakeTheLanguageWhenTheyOpen() {
    openLanguageMenu();
    frame()->Action(range::LanguageFirst)->trigger();
    QString title;
    QString firstPage;
    DialogAnswer answer([&](QDialog& d) {
        title = d.windowTitle();
        if (auto* options = qobject_cast<COptionsDialog*>(&d))
            firstPage = options->PageList()->item(0)->text();
        return int(QDialog::Rejected);
    });
    QVERIFY(frame()->ExecuteCommand(cmd::Options));
    QCOMPARE(title, QStringLiteral("Options"));
    QCOMPARE(firstPage, QStringLiteral("General"));
    QVERIFY(frame()->ExecuteCommand(cmd::KeyboardSettings));
    QCOMPARE(title, QStringLiteral("Keyboard Settings"));

    frame()->Action(cmd::DefaultLanguage)->trigger();
    QVERIFY(frame()->ExecuteCommand(cmd::Options));
    QCOMPARE(title, QStringLiteral("选项"));
    QCOMPARE(firstPage, QStringLiteral("常规"));
}

void LanguageSwitchTest::choiceSurvivesARestart() {
    openLanguageMenu();
    frame()->Action(range::LanguageFirst)->trigger();
    QVERIFY(editor_->Close());
    editor_->Stop();
    QVERIFY(editor_->Start());
    QCOMPARE(frame()->menuBar()->actions().at(0)->text(), QStringLiteral("&File"));
    QCOMPARE(YesText(), QStringLiteral("&Yes"));
}

QTEST_MAIN(LanguageSwitchTest)
#include "LanguageSwitchTest.moc"
