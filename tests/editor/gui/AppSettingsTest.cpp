// The application object's settings: what is written at once, what at close,
// and that a run's settings load back the same.
#include <QDockWidget>
#include <QMenu>
#include <QFile>
#include <QtTest>

#include "GuiTestHelpers.h"
#include "app/CellscribeApp.h"
#include "command/CommandIds.h"
#include "frame/FramePlacement.h"
#include "frame/MainFrame.h"
#include "profile/Profile.h"

using testing_gui::Editor;
using testing_gui::MessageRecorder;

class AppSettingsTest : public QObject {
    Q_OBJECT
  private slots:
    void appDirectory_data();
    void appDirectory();
    void firstStartHasDefaults();
    void togglesWriteAtOnce_data();
    void togglesWriteAtOnce();
    void unchangedSetterWritesNothing();
    void closeWritesPlacementAndLayout();
    void placementAndLayoutComeBack();
    void cancelledCloseKeepsWrittenState();
    void everyOptionLoadsBack();
    void pictureLayerStartsOff();
    void recentFilesStoredAndShrunk();
    void unreadableCommandLineFileEndsStartUp();
    void startUpListsWhatItReplacedOnce();
    void cleanStartUpSaysNothing();
};

void AppSettingsTest::appDirectory_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QStringList>("rest");
    QTest::newRow("no option") << QStringList{"a.ans"} << "" << QStringList{"a.ans"};
    QTest::newRow("--home DIR") << QStringList{"--home", "/h/x/", "b.ans"} << "/h/x/"
                                << QStringList{"b.ans"};
    QTest::newRow("--home= form") << QStringList{"--home=/h/y", "c"} << "/h/y" << QStringList{"c"};
    QTest::newRow("--home without value is a plain argument")
        << QStringList{"--home"} << "" << QStringList{"--home"};
}

void AppSettingsTest::appDirectory() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, expected);
    QFETCH(QStringList, rest);
    QStringList left;
    QCOMPARE(CCellscribeApp::TakeHomeOption(arguments, &left), expected);
    QCOMPARE(left, rest);
}

void AppSettingsTest::firstStartHasDefaults() {
    Editor editor;
    QVERIFY(editor.Start());
    CAppOptions defaults;
    defaults.ResetOptions();
    for (const auto& key : CAppOptions::Keys()) {
        if (key.intField)
            QCOMPARE(editor.app->Options().Get().*key.intField, defaults.*key.intField);
        else
            QCOMPARE(editor.app->Options().Get().*key.stringField, defaults.*key.stringField);
    }
    QCOMPARE(editor.app->Document().PageWidth(), 80);
    QCOMPARE(editor.app->Document().PageHeight(), 24);
    QCOMPARE(editor.app->Document().FrameCount(), 1);
    QCOMPARE(QString::fromStdString(editor.app->AppDirectory()), editor.home.path());
    QVERIFY(editor.app->MainFrame()->windowTitle().startsWith(QStringLiteral("无标题")));
}

void AppSettingsTest::togglesWriteAtOnce_data() {
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("afterOnce");
    QTest::addColumn<int>("afterTwice");
    QTest::addColumn<bool>("checkedAfterTwice");
    QTest::newRow("grid 31008") << cmd::ViewGrid << "ShowGrid" << 0 << 1 << true;
    QTest::newRow("vertical input 30001")
        << cmd::VerticalInput << "VerticalInput" << 1 << 0 << false;
    QTest::newRow("fixed cell 31005") << cmd::CanvasFixedCell << "CanvasMode" << 3 << 3 << true;
    QTest::newRow("fit width 31003") << cmd::CanvasFitWidth << "CanvasMode" << 1 << 1 << true;
    QTest::newRow("fixed columns 31004")
        << cmd::CanvasFixedColumns << "CanvasMode" << 2 << 2 << true;
}

void AppSettingsTest::togglesWriteAtOnce() {
    QFETCH(int, command);
    QFETCH(QString, key);
    QFETCH(int, afterOnce);
    QFETCH(int, afterTwice);
    QFETCH(bool, checkedAfterTwice);
    Editor editor;
    QVERIFY(editor.Start());
    const std::string ini = editor.IniPath().toStdString();
    const std::string k = key.toStdString();
    QVERIFY(editor.app->MainFrame()->ExecuteCommand(command));
    QCOMPARE(profile::ReadProfileInt(ini, "Options", k, -1), afterOnce);
    QVERIFY(editor.app->MainFrame()->ExecuteCommand(command));
    QCOMPARE(profile::ReadProfileInt(ini, "Options", k, -1), afterTwice);
    // The menu shows the state through the same table.
    editor.app->MainFrame()->UpdateCommandStates();
    QCOMPARE(editor.app->MainFrame()->Action(command)->isChecked(), checkedAfterTwice);
}

void AppSettingsTest::unchangedSetterWritesNothing() {
    Editor editor;
    QVERIFY(editor.Start());
    // Start-up writes only the built-in shortcuts.
    const QByteArray atStart = testing_gui::ReadFile(editor.IniPath());
    QVERIFY(!atStart.contains("[Options]"));
    QVERIFY(!editor.app->SetCanvasMode(0));
    QVERIFY(!editor.app->SetShowGrid(1));
    QVERIFY(!editor.app->SetVerticalInput(0));
    QCOMPARE(testing_gui::ReadFile(editor.IniPath()), atStart);
    QVERIFY(editor.app->SetVerticalInput(1));
    QVERIFY(testing_gui::ReadFile(editor.IniPath()).contains("VerticalInput=1"));
}

void AppSettingsTest::closeWritesPlacementAndLayout() {
    Editor editor;
    QVERIFY(editor.Start());
    CMainFrame* frame = editor.app->MainFrame();
    frame->setGeometry(120, 80, 900, 640);
    QVERIFY(editor.Close());
    const std::string ini = editor.IniPath().toStdString();
    const auto state = profile::ReadProfileBinary(ini, "Cellscribe", "State");
    QVERIFY(state.has_value());
    QVERIFY(state->size() > 4);
    QCOMPARE(int(static_cast<unsigned char>((*state)[0])), CFramePlacement::kShowNormal);
    QVERIFY(profile::ReadProfileBinary(ini, "Cellscribe3.0.0010", "BarState").has_value());
    QVERIFY(profile::ReadProfileBinary(ini, "ToolBar", "Standard ToolBar Settings").has_value());
}

void AppSettingsTest::placementAndLayoutComeBack() {
    Editor editor;
    QVERIFY(editor.Start());
    CMainFrame* frame = editor.app->MainFrame();
    frame->setGeometry(150, 90, 880, 610);
    QVERIFY(QTest::qWaitForWindowExposed(frame));
    const QSize size = frame->size();
    QVERIFY(frame->ExecuteCommand(cmd::ViewAnimationBar)); // shown
    QVERIFY(frame->ExecuteCommand(cmd::ViewToolbox));      // hidden
    QVERIFY(editor.Close());

    QVERIFY(editor.Start());
    frame = editor.app->MainFrame();
    QCOMPARE(frame->size(), size);
    QVERIFY(!frame->Bar(bar::AnimationBar)->isHidden());
    QVERIFY(frame->Bar(bar::Toolbox)->isHidden());
    QCOMPARE(frame->dockWidgetArea(qobject_cast<QDockWidget*>(frame->Bar(bar::AnimationBar))),
             Qt::LeftDockWidgetArea);
}

void AppSettingsTest::cancelledCloseKeepsWrittenState() {
    Editor editor;
    QVERIFY(editor.Start());
    editor.app->Document().SetModifiedFlag(true);
    MessageRecorder answer(QMessageBox::Cancel);
    QVERIFY(!editor.app->MainFrame()->close());
    QVERIFY(editor.app->MainFrame()->isVisible());
    QCOMPARE(int(answer.requests.size()), 1);
    const std::string ini = editor.IniPath().toStdString();
    QVERIFY(profile::ReadProfileBinary(ini, "Cellscribe", "State").has_value());
    QVERIFY(profile::ReadProfileBinary(ini, "Cellscribe3.0.0010", "BarState").has_value());
    editor.app->Document().SetModifiedFlag(false);
}

void AppSettingsTest::everyOptionLoadsBack() {
    Editor editor;
    QVERIFY(editor.Start());
    CAppOptions options = editor.app->Options().Get();
    // Every stored field moved off its default, inside its range.
    int n = 0;
    for (const auto& key : CAppOptions::Keys()) {
        ++n;
        if (key.intField) {
            int value = key.intDefault == key.maxValue ? key.minValue : key.intDefault + 1;
            if (std::string(key.key) == "DisplayMode") value = 1; // the picture layer never returns
            options.*key.intField = value;
        } else {
            options.*key.stringField = std::string("v") + std::to_string(n) + "\xd7\xd6";
        }
    }
    editor.app->Options().Replace(options);
    QVERIFY(editor.app->SaveOptions());
    // The toggles write on top of the dialog's values.
    QVERIFY(editor.app->MainFrame()->ExecuteCommand(cmd::ViewGrid));
    QVERIFY(editor.app->MainFrame()->ExecuteCommand(cmd::VerticalInput));
    QVERIFY(editor.app->MainFrame()->ExecuteCommand(cmd::CanvasFixedCell));
    const CAppOptions expected = editor.app->Options().Get();
    QVERIFY(editor.Close());

    QVERIFY(editor.Start());
    int compared = 0;
    for (const auto& key : CAppOptions::Keys()) {
        if (key.intField)
            QCOMPARE(editor.app->Options().Get().*key.intField, expected.*key.intField);
        else
            QCOMPARE(editor.app->Options().Get().*key.stringField, expected.*key.stringField);
        ++compared;
    }
    QCOMPARE(compared, int(CAppOptions::Keys().size()));
    QVERIFY(compared >= 23);
}

void AppSettingsTest::pictureLayerStartsOff() {
    Editor editor;
    QVERIFY(editor.Start());
    editor.app->Options().SetInt("DisplayMode", 7);
    QVERIFY(editor.app->SaveOptions());
    QVERIFY(editor.Close());
    QCOMPARE(profile::ReadProfileInt(editor.IniPath().toStdString(), "Options", "DisplayMode", 0),
             7);
    QVERIFY(editor.Start());
    QCOMPARE(editor.app->Options()->DisplayMode, 3);
}

void AppSettingsTest::recentFilesStoredAndShrunk() {
    Editor editor;
    QVERIFY(editor.Start());
    QStringList paths;
    for (int i = 0; i < 4; ++i) {
        const QString path = editor.home.filePath(QStringLiteral("art%1.ans").arg(i));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("\x1b[1;31mA\x1b[m\r\nline two\r\n");
        f.close();
        QVERIFY(editor.app->OpenDocumentFile(path));
        paths.prepend(path);
    }
    QCOMPARE(editor.app->RecentFiles().Size(), 4);
    editor.app->Options().SetInt("MRUCount", 2);
    editor.app->RebuildRecentFileList();
    QCOMPARE(editor.app->RecentFiles().Size(), 2);
    int recentItems = 0;
    for (QAction* a : editor.app->MainFrame()->RecentFileMenuOwner()->actions()) {
        const int id = a->data().toInt();
        if (id >= cmd::FileMru1 && id <= cmd::FileMruLast && a->isVisible()) ++recentItems;
    }
    QCOMPARE(recentItems, 2);
    QVERIFY(editor.Close());
    const std::string ini = editor.IniPath().toStdString();
    QCOMPARE(QString::fromStdString(profile::ReadProfileString(ini, "Recent File List", "File1")),
             paths[0]);
    QCOMPARE(QString::fromStdString(profile::ReadProfileString(ini, "Recent File List", "File2")),
             paths[1]);
    QVERIFY(!profile::ReadProfileString(ini, "Recent File List", "File3").size());
}

void AppSettingsTest::unreadableCommandLineFileEndsStartUp() {
    Editor editor;
    MessageRecorder answer;
    QVERIFY(!editor.Start({editor.home.filePath(QStringLiteral("missing.ans"))}));
    QCOMPARE(int(answer.requests.size()), 1);
    QCOMPARE(answer.requests[0].caption, QStringLiteral("Cellscribe 3"));
    QCOMPARE(answer.requests[0].icon, QMessageBox::Critical);
    QVERIFY(answer.requests[0].text.contains(QStringLiteral("missing.ans")));
}

// Values outside their range, a code page without a language, an oversized
// character-set file: one message names them all, the defaults are in use,
// and the bad values are not written back.
void AppSettingsTest::startUpListsWhatItReplacedOnce() {
    Editor editor;
    {
        QFile ini(editor.IniPath());
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[Options]\r\nCanvasMode=99999999999999999999\r\nPageWidth=garbage\r\n"
                  "MRUCount=7\r\n[Cellscribe3.0.0010]\r\nCodePage=12345\r\n");
        QFile charSets(editor.home.filePath(QStringLiteral("CharSet.ini")));
        QVERIFY(charSets.open(QIODevice::WriteOnly));
        charSets.write(QByteArray(5 << 20, 'x'));
    }
    MessageRecorder answer;
    QVERIFY(editor.Start());
    QCOMPARE(int(answer.requests.size()), 1);
    const QString text = answer.requests[0].text;
    QVERIFY2(text.startsWith(QStringLiteral("启动时以下设置无效")), qPrintable(text));
    for (const char* part : {"Options/CanvasMode=99999999999999999999", "Options/PageWidth=garbage",
                             "CodePage=12345", "CharSet.ini (larger than the 4 MiB limit)"})
        QVERIFY2(text.contains(QString::fromUtf8(part)), part);
    QVERIFY(!text.contains(QStringLiteral("MRUCount")));
    QCOMPARE(editor.app->Options().Get().CanvasMode, 0);
    QCOMPARE(editor.app->Options().Get().PageWidth, 80);
    QCOMPARE(editor.app->Options().Get().MRUCount, 7);
    QVERIFY(editor.Close());
    // The program never writes a value made from the bad ones: the file holds
    // the user's own text, or the default where the program wrote the key.
    profile::CProfile saved;
    QVERIFY(saved.Load(editor.IniPath().toStdString()));
    const std::string canvas = saved.GetString("Options", "CanvasMode");
    QVERIFY2(canvas == "99999999999999999999" || canvas == "0", canvas.c_str());
    const std::string width = saved.GetString("Options", "PageWidth");
    QVERIFY2(width == "garbage" || width == "80", width.c_str());
    const std::string codePage = saved.GetString("Cellscribe3.0.0010", "CodePage");
    QVERIFY2(codePage == "12345" || codePage == "936", codePage.c_str());
}

void AppSettingsTest::cleanStartUpSaysNothing() {
    Editor editor;
    MessageRecorder answer;
    QVERIFY(editor.Start());
    QCOMPARE(int(answer.requests.size()), 0);
    QVERIFY(editor.Close());
    // What the first run wrote is clean for the next.
    QVERIFY(editor.Start());
    QCOMPARE(int(answer.requests.size()), 0);
}

QTEST_MAIN(AppSettingsTest)
#include "AppSettingsTest.moc"
