// The editor's own plug-in host with test plug-ins: Init receives the
// Application object, commands follow the enabled state, and exit releases
// every instance.
#include <QtTest>

#include <QDir>
#include <QFile>

#include <fstream>
#include <sstream>

#include "../gui/GuiTestHelpers.h"
#include "app/AppPlugins.h"
#include "app/CellscribeApp.h"
#include "command/RangeIds.h"
#include "frame/MainFrame.h"
#include "plugin/PluginManager.h"

class EditorPluginsTest : public QObject {
    Q_OBJECT
  private slots:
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

QTEST_MAIN(EditorPluginsTest)
#include "EditorPluginsTest.moc"
