// The editor with a program's folder of shipped files apart from the user's
// folder: each file read from the user's copy first, then the shipped one;
// every save into the user's folder; several files on the command line.
#include <QDir>
#include <QFile>
#include <QtTest>

#include "GuiTestHelpers.h"
#include "app/AppScripting.h"
#include "app/CellscribeApp.h"
#include "profile/Profile.h"
#include "script/IScriptHostUi.h"

using testing_gui::Editor;
using testing_gui::MessageRecorder;

namespace {

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool WriteAll(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// A program's folder as the build lays it out, with the shipped files.
struct ShippedFolder {
    QTemporaryDir dir;
    QString Path(const QString& relative) const { return dir.filePath(relative); }
    bool Fill() {
        const QString build = QStringLiteral(CELLSCRIBE_BINARY_DIR);
        return QFile::copy(build + "/CharSet.ini", Path("CharSet.ini")) &&
               QDir().mkpath(Path("language")) &&
               QFile::copy(build + "/language/ceeng.ini", Path("language/ceeng.ini")) &&
               WriteAll(Path("Script/walk.js"), "var a = 1;\n") &&
               WriteAll(Path("Script/shared.js"), "var b = 2;\n");
    }
};

struct RecordingMenu : script::IScriptMenu {
    std::vector<std::string> items;
    void ClearAfterFirst() override { items.clear(); }
    void AddItem(int, const std::string& text) override { items.push_back(text); }
    void AddSeparator() override {}
};

std::vector<std::string> ScriptPaths(CCellscribeApp& app) {
    RecordingMenu menu;
    app.Scripting().Host().FillScriptMenu(menu);
    return app.Scripting().Host().ScriptFileList();
}

} // namespace

class UserFoldersTest : public QObject {
    Q_OBJECT
  private slots:
    void emptyHomeSeesTheShippedFiles();
    void theUsersCopiesComeFirst();
    void charSetSavesGoToTheUsersFolder();
    void startupScriptUserFirst();
    void severalFilesOpenOneHereAndTheOthersInEditorsOfTheirOwn();
    void anEditorThatCannotStartIsReported();
};

void UserFoldersTest::emptyHomeSeesTheShippedFiles() {
    ShippedFolder shipped;
    QVERIFY(shipped.Fill());
    Editor editor;
    editor.programDir = shipped.dir.path();
    QVERIFY(editor.Start());
    CCellscribeApp& app = *editor.app;
    QCOMPARE(QString::fromStdString(app.AppDirectory()), shipped.dir.path());
    QCOMPARE(QString::fromStdString(app.SettingsDirectory()), editor.home.path());
    // The character sets, the languages and the scripts are the shipped ones.
    QCOMPARE(QString::fromStdString(app.CharSetPath()), shipped.Path("CharSet.ini"));
    QVERIFY(!app.ReadCharSets().Sections().empty());
    const auto entries = app.Language().ListEntries();
    QCOMPARE(entries.size(), std::size_t(1));
    QCOMPARE(QString::fromStdString(entries[0].text), QStringLiteral("English"));
    const std::vector<std::string> scripts = ScriptPaths(app);
    QCOMPARE(scripts, (std::vector<std::string>{"shared.js", "walk.js"}));
    // The settings are the user's and nothing was written into the program's folder.
    QVERIFY(QFile::exists(editor.IniPath()));
    QVERIFY(!QFile::exists(shipped.Path("Cellscribe.ini")));
}

void UserFoldersTest::theUsersCopiesComeFirst() {
    ShippedFolder shipped;
    QVERIFY(shipped.Fill());
    Editor editor;
    editor.programDir = shipped.dir.path();
    const QString home = editor.home.path();
    QVERIFY(WriteAll(home + "/CharSet.ini", "[CharSet]\nName0=Mine\nText0=ab\n"));
    // The user's English file replaces the shipped one of the same name;
    // another of the user's files is listed beside it.
    QVERIFY(WriteAll(home + "/language/ceeng.ini", "[Info]\nlanguage=My English\ncodepage=437\n"));
    QVERIFY(WriteAll(home + "/language/cecht.ini", "[Info]\nlanguage=Mine too\ncodepage=950\n"));
    QVERIFY(WriteAll(home + "/Script/Shared.js", "var c = 3;\n"));
    QVERIFY(WriteAll(home + "/Script/own.js", "var d = 4;\n"));
    QVERIFY(editor.Start());
    CCellscribeApp& app = *editor.app;
    QCOMPARE(QString::fromStdString(app.CharSetPath()), home + "/CharSet.ini");
    QCOMPARE(QString::fromStdString(app.ReadCharSets().GetString("CharSet", "Name0")),
             QStringLiteral("Mine"));
    std::vector<std::string> languages;
    for (const auto& e : app.Language().ListEntries())
        languages.push_back(e.text);
    QCOMPARE(languages, (std::vector<std::string>{"Mine too", "My English"}));
    app.Language().SetCodePage(437);
    QCOMPARE(QString::fromStdString(app.Language().LanguageFile()), home + "/language/ceeng.ini");
    // Both folders' scripts, the user's "Shared.js" hiding the shipped "shared.js".
    QCOMPARE(ScriptPaths(app), (std::vector<std::string>{"own.js", "Shared.js", "walk.js"}));
}

void UserFoldersTest::charSetSavesGoToTheUsersFolder() {
    ShippedFolder shipped;
    QVERIFY(shipped.Fill());
    const QByteArray before = ReadAll(shipped.Path("CharSet.ini"));
    Editor editor;
    editor.programDir = shipped.dir.path();
    QVERIFY(editor.Start());
    const QString own = editor.home.filePath("CharSet.ini");
    QVERIFY(!QFile::exists(own));
    QVERIFY(editor.app->WriteCharSets(
        [](profile::CProfile& p) { p.SetString("CharSet", "CharSet0", "Changed"); }));
    // The shipped sets stay as they are; the change, with the rest of the
    // shipped sets, is the user's copy from now on.
    QCOMPARE(ReadAll(shipped.Path("CharSet.ini")), before);
    QVERIFY(QFile::exists(own));
    QCOMPARE(QString::fromStdString(editor.app->CharSetPath()), own);
    profile::CProfile shippedSets, ownSets;
    QVERIFY(shippedSets.Load(shipped.Path("CharSet.ini").toStdString()));
    QVERIFY(ownSets.Load(own.toStdString()));
    QCOMPARE(QString::fromStdString(ownSets.GetString("CharSet", "CharSet0")),
             QStringLiteral("Changed"));
    QCOMPARE(ownSets.Keys("CharSet").size(), shippedSets.Keys("CharSet").size());
}

void UserFoldersTest::startupScriptUserFirst() {
    struct Case {
        const char* name;
        bool shipped, own;
        int caretX;
    } const cases[] = {
        {"only the shipped one", true, false, 3},
        {"the user's wins", true, true, 8},
        {"only the user's", false, true, 8},
    };
    for (const Case& c : cases) {
        ShippedFolder shipped;
        QVERIFY(shipped.Fill());
        Editor editor;
        editor.programDir = shipped.dir.path();
        if (c.shipped) QVERIFY(WriteAll(shipped.Path("AutoRun.js"), "Window.MoveCaret(4, 1);\n"));
        if (c.own) QVERIFY(WriteAll(editor.home.filePath("AutoRun.js"), "Window.MoveCaret(9, 1);\n"));
        QVERIFY2(editor.Start(), c.name);
        // MoveCaret counts from 1, the session from 0.
        QVERIFY2(editor.app->Session().CaretX() == c.caretX, c.name);
    }
}

void UserFoldersTest::severalFilesOpenOneHereAndTheOthersInEditorsOfTheirOwn() {
    QTemporaryDir files;
    const QString a = files.filePath("a.ans"), b = files.filePath("b.ans"),
                  c = files.filePath("c d.txt");
    for (const QString& f : {a, b, c})
        QVERIFY(WriteAll(f, "\x1b[1;31mred\x1b[0m\r\n"));
    Editor editor;
    std::vector<QStringList> started;
    QString startedProgram;
    editor.launcher = [&](const QString& program, const QStringList& arguments) {
        startedProgram = program;
        started.push_back(arguments);
        return true;
    };
    QVERIFY(editor.Start({a, b, c}));
    QCOMPARE(QString::fromStdString(editor.app->Document().Path()), a);
    QCOMPARE(startedProgram, QCoreApplication::applicationFilePath());
    const QString home = editor.home.path();
    QCOMPARE(started.size(), std::size_t(2));
    QCOMPARE(started[0], (QStringList{"--home", home, b}));
    QCOMPARE(started[1], (QStringList{"--home", home, c}));

    // One file: no other editor.
    started.clear();
    QVERIFY(editor.Start({b}));
    QVERIFY(started.empty());
    QCOMPARE(QString::fromStdString(editor.app->Document().Path()), b);
}

void UserFoldersTest::anEditorThatCannotStartIsReported() {
    QTemporaryDir files;
    const QString a = files.filePath("a.ans"), b = files.filePath("b.ans");
    QVERIFY(WriteAll(a, "a\r\n") && WriteAll(b, "b\r\n"));
    Editor editor;
    editor.launcher = [](const QString&, const QStringList&) { return false; };
    MessageRecorder messages;
    QVERIFY(editor.Start({a, b}));
    QCOMPARE(messages.requests.size(), std::size_t(1));
    QVERIFY2(messages.requests[0].text.contains(b), qPrintable(messages.requests[0].text));
    QCOMPARE(QString::fromStdString(editor.app->Document().Path()), a);
}

QTEST_MAIN(UserFoldersTest)
#include "UserFoldersTest.moc"
