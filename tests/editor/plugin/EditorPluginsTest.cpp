// The editor's own plug-in host with test plug-ins: Init receives the
// Application object, commands follow the enabled state, and exit releases
// every instance.
#include <QtTest>

#include <QDir>
#include <QFile>
#include <QListWidget>

#include <fstream>
#include <sstream>

#include "../gui/GuiTestHelpers.h"
#include "app/AppPlugins.h"
#include "app/CellscribeApp.h"
#include "command/RangeIds.h"
#include "command/CommandIds.h"
#include "frame/MainFrame.h"
#include "plugin/PluginPage.h"
#include "profile/Profile.h"
#include "shell/OptionsDialog.h"
#include "plugin/PluginManager.h"

class EditorPluginsTest : public QObject {
    Q_OBJECT
  private slots:
    void optionsDialogTellsConfigurablePlugins();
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
            dialog->SelectPage(options_pages::kPlugins);
            auto* page = qobject_cast<CPluginPage*>(dialog->Page(options_pages::kPlugins));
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

QTEST_MAIN(EditorPluginsTest)
#include "EditorPluginsTest.moc"
