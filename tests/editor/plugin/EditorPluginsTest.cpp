// The editor's own plug-in host with test plug-ins: Init receives the
// Application object, commands follow the enabled state, and exit releases
// every instance.
#include <QtTest>

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QStatusBar>

#include <algorithm>
#include <cstring>
#include <elf.h>

#include <fstream>
#include <sstream>

#include "../gui/GuiTestHelpers.h"
#include "app/AppPlugins.h"
#include "app/CellscribeApp.h"
#include "command/RangeIds.h"
#include "command/CommandIds.h"
#include "frame/MainFrame.h"
#include "lang/StringIds.h"
#include "pluginui/PluginPage.h"
#include "profile/Profile.h"
#include "shell/OptionsDialog.h"
#include "plugin/PluginManager.h"

class EditorPluginsTest : public QObject {
    Q_OBJECT
  private slots:
    void optionsDialogTellsConfigurablePlugins();
    void aTruncatedBannerLibraryLeavesTheEditorStartingAndIsNamed();
    void pluginsOfBothFoldersTheUsersWinningByName();
    void initGetsTheApplicationAndExitReleasesEveryPlugin() {
        testing_gui::Editor editor;
        const QString home = editor.home.path();
        QVERIFY(QDir(home).mkpath(QStringLiteral("plugin")));
        for (const char* id : {"Test.Good", "Test.InitOne"})
            QVERIFY(QFile::copy(QStringLiteral(TEST_PLUGIN_DIR "/%1.so").arg(id),
                                home + QStringLiteral("/plugin/%1.so").arg(id)));
        // A file that is no library at all must not stop the editor.
        QFile junk(home + QStringLiteral("/plugin/Junk.Lib.so"));
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write("junk");
        junk.close();
        const QString log = home + QStringLiteral("/calls.log");
        qputenv("CELLPLUG_TEST_LOG", log.toLocal8Bit());

        QVERIFY(editor.Start());
        CMainFrame* frame = editor.app->MainFrame();
        QCOMPARE(editor.app->Plugins().Manager().Count(), 2);
        frame->UpdateCommandStates();
        QAction* good = frame->Action(range::PluginFirst);
        QAction* one = frame->Action(range::PluginFirst + 1);
        QVERIFY(good && one);
        QVERIFY(good->isEnabled());
        QVERIFY(!one->isEnabled()); // Init answered 1, not true: listed but greyed
        QCOMPARE(good->text(), QStringLiteral("Good item"));

        auto read = [&] {
            std::ifstream in(log.toStdString());
            std::stringstream s;
            s << in.rdbuf();
            return s.str();
        };
        QVERIFY(read().find("Test.Good Init object with-window") != std::string::npos);
        QVERIFY(read().find("Released") == std::string::npos);
        editor.app->ExitInstance();
        const std::string after = read();
        QVERIFY(after.find("Test.Good Released") != std::string::npos);
        QVERIFY(after.find("Test.InitOne Released") != std::string::npos);
        // Their menu entries went with them.
        QVERIFY(!frame->Action(range::PluginFirst));
        editor.Stop();
    }
};

// The shipped plug-ins and the user's load together; a user's plug-in of the
// same file name is the one loaded (and registered), the shipped one not.
void EditorPluginsTest::pluginsOfBothFoldersTheUsersWinningByName() {
    QTemporaryDir program;
    testing_gui::Editor editor;
    editor.programDir = program.path();
    const QString home = editor.home.path();
    QVERIFY(QDir(program.path()).mkpath(QStringLiteral("plugin")));
    QVERIFY(QDir(home).mkpath(QStringLiteral("plugin")));
    for (const char* id : {"Test.Good", "Test.Config"})
        QVERIFY(QFile::copy(QStringLiteral(TEST_PLUGIN_DIR "/%1.so").arg(id),
                            program.filePath(QStringLiteral("plugin/%1.so").arg(id))));
    QVERIFY(QFile::copy(QStringLiteral(TEST_PLUGIN_DIR "/Test.Good.so"),
                        home + QStringLiteral("/plugin/Test.Good.so")));
    QVERIFY(editor.Start());
    CPluginManager& manager = editor.app->Plugins().Manager();
    QCOMPARE(manager.Count(), 2);
    QCOMPARE(QString::fromStdString(manager.Item(0)->GetFileName()), QStringLiteral("Test.Config.so"));
    QCOMPARE(QString::fromStdString(manager.Item(1)->GetFileName()), QStringLiteral("Test.Good.so"));
    // The component list, in the user's folder, names the library each came from.
    const std::string components = (home + QStringLiteral("/Components.ini")).toStdString();
    QCOMPARE(QString::fromStdString(profile::ReadProfileString(components, "Test.Good", "Path", "")),
             home + QStringLiteral("/plugin/Test.Good.so"));
    QCOMPARE(QString::fromStdString(profile::ReadProfileString(components, "Test.Config", "Path", "")),
             program.filePath(QStringLiteral("plugin/Test.Config.so")));
    QVERIFY(!QFile::exists(program.filePath(QStringLiteral("Components.ini"))));
    editor.Stop();
}

// The options dialog's page "插件" over the editor's own plug-ins: Cancel
// sends CancelConfig, OK sends SaveConfig and stores the unticked ones.
void EditorPluginsTest::optionsDialogTellsConfigurablePlugins() {
    testing_gui::Editor editor;
    const QString home = editor.home.path();
    QVERIFY(QDir(home).mkpath(QStringLiteral("plugin")));
    for (const char* id : {"Test.Config", "Test.Good"})
        QVERIFY(QFile::copy(QStringLiteral(TEST_PLUGIN_DIR "/%1.so").arg(id),
                            home + QStringLiteral("/plugin/%1.so").arg(id)));
    const QString log = home + QStringLiteral("/calls.log");
    qputenv("CELLPLUG_TEST_LOG", log.toLocal8Bit());
    QVERIFY(editor.Start());
    auto read = [&] {
        std::ifstream in(log.toStdString());
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    };
    auto run = [&](bool ok, bool untickGood) {
        bool shown = false;
        testing_gui::DialogAnswer answer([&](QDialog& d) {
            auto* dialog = qobject_cast<COptionsDialog*>(&d);
            if (!dialog) return int(QDialog::Rejected);
            const int plugins = options_pages::IndexOf(options_pages::Default(), str::PagePlugins);
            dialog->SelectPage(plugins);
            auto* page = qobject_cast<CPluginPage*>(dialog->Page(plugins));
            shown = page && page->List()->count() == 2;
            if (shown && untickGood) page->List()->item(1)->setCheckState(Qt::Unchecked);
            if (ok)
                dialog->accept();
            else
                dialog->reject();
            return ok ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
        QVERIFY(editor.app->MainFrame()->ExecuteCommand(cmd::Options));
        QVERIFY(shown);
    };
    std::ofstream(log.toStdString(), std::ios::trunc); // start-up's Init calls
    run(false, false);
    QCOMPARE(read(), std::string("Test.Config CancelConfig\n"));
    std::ofstream(log.toStdString(), std::ios::trunc);
    run(true, true);
    QVERIFY(read().find("Test.Config SaveConfig") != std::string::npos);
    QVERIFY(read().find("CancelConfig") == std::string::npos);
    QVERIFY(read().find("Test.Good Released") != std::string::npos);
    profile::CProfile ini;
    QVERIFY(ini.Load(editor.IniPath().toStdString()));
    QCOMPARE(ini.GetString("Options", "DisabledPlugins"), std::string("[Test.Good.so]"));
    editor.Stop();
}

// An interrupted copy of the banner library: the first half of what the
// loader maps, no more. Loading it used to fault the editor at every start.
void EditorPluginsTest::aTruncatedBannerLibraryLeavesTheEditorStartingAndIsNamed() {
    testing_gui::Editor editor;
    const QString home = editor.home.path();
    QVERIFY(QDir(home).mkpath(QStringLiteral("plugin")));
    QFile banner(QStringLiteral(CELLSCRIBE_BINARY_DIR "/plugin/Cellplug.Banner.so"));
    QVERIFY(banner.open(QIODevice::ReadOnly));
    const QByteArray whole = banner.readAll();
    Elf64_Ehdr h;
    QVERIFY(std::size_t(whole.size()) > sizeof h);
    std::memcpy(&h, whole.constData(), sizeof h);
    std::uint64_t end = 0;
    for (int i = 0; i < h.e_phnum; ++i) {
        Elf64_Phdr p;
        std::memcpy(&p, whole.constData() + h.e_phoff + i * sizeof p, sizeof p);
        if (p.p_type == PT_LOAD) end = std::max<std::uint64_t>(end, p.p_offset + p.p_filesz);
    }
    QFile cut(home + QStringLiteral("/plugin/Cellplug.Banner.so"));
    QVERIFY(cut.open(QIODevice::WriteOnly));
    cut.write(whole.left(qsizetype(end / 2)));
    cut.close();
    // A good plug-in beside it still loads; one that crashes while it
    // registers takes only its child process down.
    QVERIFY(QFile::copy(QStringLiteral(TEST_PLUGIN_DIR "/Test.Good.so"),
                        home + QStringLiteral("/plugin/Test.Good.so")));
    QVERIFY(QFile::copy(QStringLiteral(TEST_PLUGIN_DIR "/Test.CrashRegister.so"),
                        home + QStringLiteral("/plugin/Test.CrashRegister.so")));

    QVERIFY(editor.Start());
    CMainFrame* frame = editor.app->MainFrame();
    QCOMPARE(editor.app->Plugins().Manager().Count(), 1);
    QCOMPARE(editor.app->Plugins().Manager().Item(0)->GetFileName(), std::string("Test.Good.so"));
    // Told once in the status bar ...
    QVERIFY2(frame->statusBar()->currentMessage().contains(QStringLiteral("2 个插件问题")),
             qPrintable(frame->statusBar()->currentMessage()));
    // ... and named with its reason on the plug-in page.
    {
        CPluginPage page(editor.app->Plugins().Manager());
        QVERIFY(page.Problems()->isVisibleTo(&page));
        const QString listed = page.Problems()->toPlainText();
        QVERIFY2(listed.contains(QStringLiteral("Cellplug.Banner.so：段超出文件末尾")),
                 qPrintable(listed));
        QVERIFY2(listed.contains(QStringLiteral("Test.CrashRegister.so：注册时崩溃（信号 11）")),
                 qPrintable(listed));
        page.resize(520, 420);
        if (!qEnvironmentVariableIsEmpty("CELLSCRIBE_SHOT_DIR"))
            page.grab().save(qEnvironmentVariable("CELLSCRIBE_SHOT_DIR") +
                             QStringLiteral("/plugin-page.png"));
    }
    editor.Stop();
}

QTEST_MAIN(EditorPluginsTest)
#include "EditorPluginsTest.moc"
