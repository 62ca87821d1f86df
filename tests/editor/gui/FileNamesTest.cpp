// File names are bytes: the editor opens and saves any name the command line
// gives it, and a file it cannot read is refused with the system's real
// reason, worded by the string table in the interface language.
#include <QAction>
#include <QDir>
#include <QtTest>

#include <dirent.h>
#include <fstream>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

#include "GuiTestHelpers.h"
#include "app/CellscribeApp.h"
#include "command/CommandIds.h"
#include "command/RangeIds.h"
#include "frame/MainFrame.h"
#include "page/AnsiPage.h"

using testing_gui::Editor;
using testing_gui::MessageRecorder;

namespace {

std::string Home(const Editor& editor) {
    return QFile::encodeName(editor.home.path()).toStdString();
}

bool StartWithBytes(Editor& editor, const std::vector<std::string>& arguments) {
    editor.Stop();
    editor.app = std::make_unique<CCellscribeApp>();
    std::vector<std::string> args{"--home", Home(editor)};
    args.insert(args.end(), arguments.begin(), arguments.end());
    return editor.app->StartUp(args, QCoreApplication::applicationDirPath());
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::set<std::string> Names(const std::string& folder) {
    std::set<std::string> names;
    if (DIR* d = ::opendir(folder.c_str())) {
        while (const dirent* e = ::readdir(d))
            names.insert(e->d_name);
        ::closedir(d);
    }
    return names;
}

QString Shown(const std::string& path) {
    return QDir::toNativeSeparators(QFile::decodeName(QByteArray::fromStdString(path)));
}

} // namespace

class FileNamesTest : public QObject {
    Q_OBJECT
  private slots:
    void opensAndSavesANameThatIsNotUtf8();
    void refusalsGiveTheRealReasonInTheInterfaceLanguage();
};

void FileNamesTest::opensAndSavesANameThatIsNotUtf8() {
    Editor editor;
    const std::string name = Home(editor) + "/bad\xff\xfe name.ans";
    WriteBytes(name, "hello\r\n");
    const std::set<std::string> before = Names(Home(editor));
    MessageRecorder messages(QMessageBox::Yes); // keep it as ANSI text
    QVERIFY(StartWithBytes(editor, {name}));
    QCOMPARE(int(messages.requests.size()), 0);
    QCOMPARE(editor.app->Document().Path(), name);
    QCOMPARE(editor.app->Document().CurrentPage().Byte(0, 0), std::uint8_t('h'));

    editor.app->Document().CurrentPage().SetByte(0, 0, 'J');
    editor.app->Document().SetModifiedFlag(true);
    QVERIFY(editor.app->MainFrame()->ExecuteCommand(cmd::FileSave));
    QVERIFY(!editor.app->Document().IsModified());
    // The same file got the change; no look-alike name appeared beside it
    // (the editor's own settings files may).
    QCOMPARE(ReadBytes(name).substr(0, 5), std::string("Jello"));
    for (const std::string& n : Names(Home(editor)))
        if (!before.count(n)) QVERIFY2(n.find("name.ans") == std::string::npos, n.c_str());
    editor.app->Document().SetModifiedFlag(false);
    editor.Stop();
    // The temporary folder's own clean-up goes through QString names.
    QCOMPARE(::unlink(name.c_str()), 0);
}

void FileNamesTest::refusalsGiveTheRealReasonInTheInterfaceLanguage() {
    Editor editor;
    // The English language file, where the editor lists the languages.
    QVERIFY(QDir(editor.home.path()).mkdir(QStringLiteral("language")));
    QVERIFY(QFile::copy(QStringLiteral(CELLSCRIBE_BINARY_DIR "/language/ceeng.ini"),
                        editor.home.filePath(QStringLiteral("language/ceeng.ini"))));
    QVERIFY(editor.Start());
    const std::string home = Home(editor);
    const std::string fifo = home + "/pipe.ans";
    QCOMPARE(::mkfifo(fifo.c_str(), 0644), 0);
    const std::string folder = home + "/folder.ans";
    QCOMPARE(::mkdir(folder.c_str(), 0755), 0);
    WriteBytes(home + "/plain.ans", "x");
    const std::string head = "<?xml version=\"1.0\"?>\r\n<AnsiDocument>\r\n<Header>\r\n";
    WriteBytes(home + "/wide.ced", head + "\t<PageWidth>-9223372036854775808</PageWidth>\r\n</Header>\r\n");
    WriteBytes(home + "/cut.ced", head + "\t<PageCount>1</PageCount>\r\n");
    // Scene pictures that cannot be read: a font cut short, rows that run past
    // the picture, a picture of no columns.
    WriteBytes(home + "/font.xb", std::string("XBIN\x1A\x01\x00\x01\x00\x10\x02", 11) + "short");
    WriteBytes(home + "/rows.xb", std::string("XBIN\x1A\x01\x00\x01\x00\x10\x04", 11) + "\x05");
    WriteBytes(home + "/empty.xb", std::string("XBIN\x1A\x00\x00\x01\x00\x10\x00", 11));
    const struct {
        const char* name;
        std::string path;
        QString chinese, english;
    } rows[] = {
        {"a 300-byte name", home + "/" + std::string(300, 'n') + ".ans",
         QStringLiteral("文件名太长。"), QStringLiteral("the file name is too long.")},
        {"a FIFO", fifo, QStringLiteral("这是一个命名管道。"), QStringLiteral("it is a FIFO.")},
        {"a character device", "/dev/null", QStringLiteral("这是一个字符设备。"),
         QStringLiteral("it is a character device.")},
        {"a folder", folder, QStringLiteral("这是一个文件夹。"), QStringLiteral("it is a folder.")},
        {"a file taken as a folder", home + "/plain.ans/inside.ans",
         QStringLiteral("路径中有一部分不是文件夹。"),
         QStringLiteral("a part of the path is not a folder.")},
        {"missing", home + "/missing.ans", QStringLiteral("文件或文件夹不存在。"),
         QStringLiteral("the file or folder does not exist.")},
        // Read, but no document that opens; the number as the file writes it.
        {"a width out of range", home + "/wide.ced",
         QStringLiteral("文档的页宽 -9223372036854775808 不在 1 到 512 之间。"),
         QStringLiteral("the document's page width -9223372036854775808 is outside 1..512.")},
        {"a header cut short", home + "/cut.ced",
         QStringLiteral("文档头不完整，没有“</Header>”一行。"),
         QStringLiteral("the document's header is cut short (no \"</Header>\" line).")},
        {"an XBIN font cut short", home + "/font.xb", QStringLiteral("XBIN 图片的字体不完整。"),
         QStringLiteral("it is no picture that can be read (a font cut short).")},
        {"XBIN rows past the picture", home + "/rows.xb",
         QStringLiteral("XBIN 图片的压缩行超出了图片的范围。"),
         QStringLiteral(
             "it is no picture that can be read (compressed rows that run past the picture).")},
        {"an XBIN of no columns", home + "/empty.xb",
         QStringLiteral("XBIN 图片的大小 0 × 1 格超出了范围。"),
         QStringLiteral("it is no picture that can be read (a picture of 0 x 1 cells).")},
    };
    for (bool english : {false, true}) {
        if (english) {
            QAction* action = editor.app->MainFrame()->Action(range::LanguageFirst);
            QVERIFY(action);
            action->trigger();
        }
        for (const auto& r : rows) {
            MessageRecorder messages(QMessageBox::Ok);
            QVERIFY2(!editor.app->OpenDocumentPath(r.path), r.name);
            QCOMPARE(int(messages.requests.size()), 1);
            const QString expected =
                english ? QStringLiteral("Cannot open the file %1: %2").arg(Shown(r.path), r.english)
                        : QStringLiteral("无法打开文件 %1：%2").arg(Shown(r.path), r.chinese);
            QCOMPARE(messages.requests[0].text, expected);
        }
    }
    editor.app->Document().SetModifiedFlag(false);
}

QTEST_MAIN(FileNamesTest)
#include "FileNamesTest.moc"
