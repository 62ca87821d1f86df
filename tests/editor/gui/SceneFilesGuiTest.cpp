// The scene's files through the editor's own dialogs: the open dialog's
// code-page choice, the Save As types BIN, XBIN and UTF-8 ANSI, and the
// output option that leaves the SAUCE record out of ANSI text. Dialogs are
// answered through the shell hooks; the bytes written are checked.
#include <QComboBox>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QRadioButton>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QtTest>

#include "GuiTestHelpers.h"
#include "app/CellscribeApp.h"
#include "command/CommandIds.h"
#include "animation/AnimationExport.h"
#include "document/Utf8Text.h"
#include "page/AnsiWriter.h"
#include "profile/Profile.h"
#include "document/Sauce.h"
#include "shell/ExportAnimationWizard.h"
#include "frame/MainFrame.h"
#include "view/CellscribeView.h"
#include "lang/StringIds.h"
#include "shell/FileDialogs.h"
#include "shell/OptionsDialog.h"
#include "shell/OptionsPage.h"

using namespace testing_gui;

namespace {

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// "你好" in GBK: two two-cell characters on the board, four cells of CP437.
const QByteArray kGbkText = "\xc4\xe3\xba\xc3";

// Scene art of 8 columns: shades and a full block in bright red on blue, then
// plain letters, followed by its SAUCE record.
QByteArray SceneArt(int width = 8) {
    const QByteArray content = "\x1b[1;31;44m\xb0\xb1\xb2\xdb\x1b[0mAB\r\n";
    sauce::Record r;
    r.title = "Shades";
    r.group = "Test";
    r.tInfo[0] = static_cast<std::uint16_t>(width);
    r.tInfo[1] = 1;
    r.fontName = "IBM VGA";
    const std::string tail = sauce::Encode(r, static_cast<std::uint32_t>(content.size()));
    return content + QByteArray::fromStdString(tail);
}

// Answers the open dialog with `path` and the code-page entry `choice`,
// recording what was asked.
class OpenAnswer {
  public:
    OpenAnswer(QString path, int choice) : path_(std::move(path)), choice_(choice) {
        previous_ = shell::SetFileHook([this](const shell::FileRequest& request) {
            requests.push_back(request);
            initialChoice = request.chosenChoice ? *request.chosenChoice : -1;
            if (request.chosenChoice) *request.chosenChoice = choice_;
            return path_;
        });
    }
    ~OpenAnswer() { shell::SetFileHook(previous_); }
    std::vector<shell::FileRequest> requests;
    int initialChoice = -2;

  private:
    QString path_;
    int choice_;
    shell::FileHook previous_;
};

template <typename T> T* Control(QWidget* page, int id) {
    return page ? page->findChild<T*>(QStringLiteral("Control%1").arg(id)) : nullptr;
}

} // namespace

class SceneFilesGuiTest : public QObject {
    Q_OBJECT
  private slots:
    void openDialogChoosesTheCodePage_data();
    void openDialogChoosesTheCodePage();
    void realOpenDialogShowsTheChoice();
    void saveAsWritesTheSceneTypes_data();
    void saveAsWritesTheSceneTypes();
    void binSavedIsReopenedWithTheSameCells();
    void xbinFontDrawsTheViewsGlyphs();
    void outputOptionLeavesSauceOut_data();
    void outputOptionLeavesSauceOut();
    void wizardExportsUtf8InTheDocumentsCodePage_data();
    void wizardExportsUtf8InTheDocumentsCodePage();
};

void SceneFilesGuiTest::openDialogChoosesTheCodePage_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("choice"); // entry of the dialog's choice
    QTest::addColumn<int>("codePage");
    QTest::addColumn<int>("leadAtOrigin"); // 1: the first cell opens a two-cell character
    QTest::newRow("board text, auto: GBK") << kGbkText << 0 << 936 << 1;
    QTest::newRow("board text, 437: one cell a byte") << kGbkText << 2 << 437 << 0;
    QTest::newRow("board text, 950: pairs") << kGbkText << 3 << 950 << 1;
    QTest::newRow("SAUCE art, auto: CP437") << SceneArt() << 0 << 437 << 0;
    QTest::newRow("SAUCE art, 936 asked for") << SceneArt() << 1 << 936 << 0;
}

void SceneFilesGuiTest::openDialogChoosesTheCodePage() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, choice);
    QFETCH(int, codePage);
    QFETCH(int, leadAtOrigin);
    Editor editor;
    QVERIFY(editor.Start());
    const QString path = editor.home.filePath(QStringLiteral("art.ans"));
    WriteFile(path, bytes);

    OpenAnswer answer(path, choice);
    QVERIFY(editor.app->MainFrame()->ExecuteCommand(cmd::FileOpen));
    QCOMPARE(int(answer.requests.size()), 1);
    const shell::FileRequest& asked = answer.requests[0];
    QVERIFY(!asked.save);
    QCOMPARE(asked.choiceLabel, QStringLiteral("代码页(&P):"));
    QCOMPARE(asked.choices, QStringList({QStringLiteral("自动"), QStringLiteral("GBK (936)"),
                                         QStringLiteral("CP437"), QStringLiteral("Big5 (950)")}));
    QCOMPARE(answer.initialChoice, 0); // the file decides unless told otherwise

    const CCellscribeDoc& doc = editor.app->Document();
    QCOMPARE(doc.Path(), QFileInfo(path).absoluteFilePath().toStdString());
    QCOMPARE(doc.CodePage(), codePage);
    if (bytes == kGbkText) {
        QCOMPARE(int(doc.CurrentPage().Byte(0, 0)), 0xc4);
        QCOMPARE(int(doc.IsLeadCell(0, 0)), leadAtOrigin);
    }
    // A SAUCE record is never page text, whatever the code page.
    if (bytes != kGbkText) QCOMPARE(doc.SauceTitle(), std::string("Shades"));
}

void SceneFilesGuiTest::realOpenDialogShowsTheChoice() {
    shell::FileRequest request;
    request.caption = file_dialogs::OpenTitle();
    request.filter = file_dialogs::QtFilter();
    request.choiceLabel = QStringLiteral("代码页(&P):");
    request.choices = {QStringLiteral("自动"), QStringLiteral("CP437")};
    int chosen = 1;
    request.chosenChoice = &chosen;
    const std::unique_ptr<QFileDialog> dialog = shell::MakeFileDialog(request);
    QVERIFY(dialog->testOption(QFileDialog::DontUseNativeDialog));
    auto* combo = dialog->findChild<QComboBox*>(QStringLiteral("FileDialogChoice"));
    QVERIFY(combo);
    QCOMPARE(combo->count(), 2);
    QCOMPARE(combo->itemText(1), QStringLiteral("CP437"));
    QCOMPARE(combo->currentIndex(), 1);
    // It sits in the dialog's grid with its label, under the file type.
    auto* grid = qobject_cast<QGridLayout*>(dialog->layout());
    QVERIFY(grid);
    const int index = grid->indexOf(combo);
    QVERIFY(index >= 0);
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    QCOMPARE(row, grid->rowCount() - 1);
    auto* label = qobject_cast<QLabel*>(grid->itemAtPosition(row, 0)->widget());
    QVERIFY(label);
    QCOMPARE(label->buddy(), combo);

    // Without entries the dialog stays as it always was.
    shell::FileRequest plain = request;
    plain.choices.clear();
    const std::unique_ptr<QFileDialog> bare = shell::MakeFileDialog(plain);
    QVERIFY(!bare->findChild<QComboBox*>(QStringLiteral("FileDialogChoice")));

    if (!qEnvironmentVariableIsEmpty("SCENE_DIALOG_SHOT")) {
        dialog->resize(720, 480);
        dialog->show();
        QTest::qWait(200);
        dialog->grab().save(qEnvironmentVariable("SCENE_DIALOG_SHOT"));
    }
}

void SceneFilesGuiTest::saveAsWritesTheSceneTypes_data() {
    QTest::addColumn<int>("kind");
    QTest::newRow("BIN") << int(FileKind::Bin);
    QTest::newRow("XBIN") << int(FileKind::XBin);
    QTest::newRow("UTF-8 ANSI") << int(FileKind::Utf8Ansi);
    QTest::newRow("ANSI text") << int(FileKind::AnsiText);
}

void SceneFilesGuiTest::saveAsWritesTheSceneTypes() {
    QFETCH(int, kind);
    Editor editor;
    QVERIFY(editor.Start());
    const QString source = editor.home.filePath(QStringLiteral("shades.ans"));
    WriteFile(source, SceneArt());
    QVERIFY(editor.app->OpenDocumentFile(source));
    QCOMPARE(editor.app->Document().CodePage(), 437);

    const QString target = editor.home.filePath(QStringLiteral("target.out"));
    MessageRecorder messages;
    FileAnswer files(target, file_dialogs::FilterEntry(FileKind(kind)));
    QVERIFY(editor.app->MainFrame()->ExecuteCommand(cmd::FileSaveAs));
    QCOMPARE(int(files.requests.size()), 1);
    const QString filter = files.requests[0].filter;
    // Every type is offered, the document first and the scene's after ANSI text.
    const QStringList entries = filter.split(QStringLiteral(";;"));
    QCOMPARE(entries.value(0), file_dialogs::DocumentFilterEntry());
    QCOMPARE(entries.value(1), file_dialogs::AnsiTextFilterEntry());
    QCOMPARE(entries.value(2), QStringLiteral("BIN图片(*.bin)"));
    QCOMPARE(entries.value(3), QStringLiteral("XBIN图片(*.xb)"));
    QCOMPARE(entries.value(4), QStringLiteral("UTF-8 ANSI文本(*.ans *.txt)"));
    QCOMPARE(int(messages.requests.size()), 0);

    const QByteArray bytes = ReadFile(target);
    const QByteArray sauceId = "SAUCE00";
    switch (FileKind(kind)) {
    case FileKind::Bin: {
        // Character and attribute pairs, 8 columns (so the record tells the width).
        QVERIFY(bytes.size() >= 16);
        QCOMPARE(bytes.left(8), QByteArray("\xb0\x1c\xb1\x1c\xb2\x1c\xdb\x1c"));
        QCOMPARE(bytes.mid(8, 4), QByteArray("A\x07" "B\x07"));
        QCOMPARE(bytes.size(), 8 * 2 + 1 + 128);
        QCOMPARE(bytes.mid(bytes.size() - 128, 7), sauceId);
        QCOMPARE(int(static_cast<unsigned char>(bytes[bytes.size() - 128 + 94])), 5); // BinaryText
        QCOMPARE(int(static_cast<unsigned char>(bytes[bytes.size() - 128 + 95])), 4); // width / 2
        break;
    }
    case FileKind::XBin:
        QVERIFY(bytes.startsWith("XBIN\x1a"));
        QCOMPARE(int(static_cast<unsigned char>(bytes[5])), 8); // width, little-endian
        QCOMPARE(int(static_cast<unsigned char>(bytes[6])), 0);
        QCOMPARE(int(static_cast<unsigned char>(bytes[7])), 1); // height
        break;
    case FileKind::Utf8Ansi:
        // CP437's shades and block as their Unicode forms, single ESC, no record.
        QVERIFY(bytes.contains("\xe2\x96\x91\xe2\x96\x92\xe2\x96\x93\xe2\x96\x88"));
        QVERIFY(bytes.contains("AB"));
        QVERIFY(!bytes.contains("\xb0\xb1"));
        QVERIFY(!bytes.contains("\x1b\x1b"));
        QVERIFY(!bytes.contains(sauceId));
        QVERIFY(QString::fromUtf8(bytes).toUtf8() == bytes); // valid UTF-8 throughout
        break;
    default:
        QVERIFY(bytes.startsWith("\x1b[1;31;44m\xb0\xb1\xb2\xdb"));
        QVERIFY(bytes.contains(sauceId));
        break;
    }
    QVERIFY(!editor.app->Document().IsModified());
    // The type chosen there is what a plain save writes next, without asking.
    editor.app->Session().SetCaretPosition(5, 0);
    editor.app->Session().TypeBytes("Z");
    QVERIFY(editor.app->MainFrame()->ExecuteCommand(cmd::FileSave));
    QCOMPARE(int(messages.requests.size()), 0);
    const QByteArray again = ReadFile(target);
    QVERIFY(again != bytes);
    if (FileKind(kind) == FileKind::Bin)
        QCOMPARE(again.mid(10, 2), QByteArray("Z\x07")); // the sixth cell, as typed
    else if (FileKind(kind) == FileKind::XBin)
        QVERIFY(again.startsWith("XBIN\x1a") && again.contains('Z'));
    else
        QVERIFY(again.contains("AZ"));
}

void SceneFilesGuiTest::binSavedIsReopenedWithTheSameCells() {
    Editor editor;
    QVERIFY(editor.Start());
    const QString source = editor.home.filePath(QStringLiteral("shades.ans"));
    WriteFile(source, SceneArt());
    QVERIFY(editor.app->OpenDocumentFile(source));
    const CCellscribeDoc& doc = editor.app->Document();
    struct Cell {
        int byte;
        CellAttr attr;
    };
    std::vector<Cell> before;
    for (int x = 0; x < doc.PageWidth(); ++x)
        before.push_back({doc.CurrentPage().Byte(x, 0), doc.CurrentPage().Attr(x, 0)});

    const QString target = editor.home.filePath(QStringLiteral("shades.bin"));
    {
        FileAnswer files(target, file_dialogs::FilterEntry(FileKind::Bin));
        QVERIFY(editor.app->MainFrame()->ExecuteCommand(cmd::FileSaveAs));
    }
    QVERIFY(editor.app->OpenDocumentFile(target));
    QCOMPARE(doc.CodePage(), 437);
    QCOMPARE(doc.PageWidth(), 8);
    QCOMPARE(doc.PageHeight(), 1);
    for (int x = 0; x < doc.PageWidth(); ++x) {
        QCOMPARE(int(doc.CurrentPage().Byte(x, 0)), before[x].byte);
        const CellAttr a = doc.CurrentPage().Attr(x, 0);
        QCOMPARE(a.foreground, before[x].attr.foreground);
        QCOMPARE(a.background, before[x].attr.background);
        QCOMPARE(a.bold, before[x].attr.bold);
    }
    QCOMPARE(int(doc.CurrentPage().Byte(0, 0)), 0xb0);
    QCOMPARE(doc.CurrentPage().Attr(0, 0).foreground, 1);
    QCOMPARE(doc.CurrentPage().Attr(0, 0).background, 4);

    if (!qEnvironmentVariableIsEmpty("SCENE_BIN_SHOT")) {
        editor.app->MainFrame()->resize(640, 400);
        editor.app->MainFrame()->show();
        QTest::qWait(300);
        editor.app->MainFrame()->grab().save(qEnvironmentVariable("SCENE_BIN_SHOT"));
    }
}

// An XBIN picture with its own font: the view draws its cells in that font
// (here an 'A' that is a checkerboard, and nothing else drawn), scaled to
// the view's cells, and keeps drawing it in a duplicated frame.
void SceneFilesGuiTest::xbinFontDrawsTheViewsGlyphs() {
    Editor editor;
    QVERIFY(editor.Start());
    QByteArray file("XBIN\x1A\x03\x00\x01\x00\x10\x02", 11);
    QByteArray font(256 * 16, '\0');
    for (int y = 0; y < 16; ++y)
        font[int('A') * 16 + y] = char(y % 2 ? 0x55 : 0xAA);
    file += font + QByteArray("A\x0F" "B\x0F" "A\x0C", 6);
    const QString path = editor.home.filePath(QStringLiteral("font.xb"));
    WriteFile(path, file);
    QVERIFY(editor.app->OpenDocumentFile(path));
    CCellscribeView* view = editor.app->MainFrame()->View();
    QVERIFY(view);
    const auto check = [&] {
        const int w = view->CellWidth(), h = view->CellHeight();
        const QImage shown = view->RenderPagePixels(QRect(0, 0, 3 * w, h));
        const QColor black = shown.pixelColor(w + w / 2, h / 2); // inside the blank 'B'
        // The grid's dotted lines run along the cells' edges: only the
        // inside of each cell is compared.
        for (int cell : {0, 2})
            for (int y = 1; y < h - 1; ++y)
                for (int x = 1; x < w - 1; ++x) {
                    const int gy = y * 16 / h, gx = x * 8 / w;
                    const bool lit = ((gy % 2 ? 0x55 : 0xAA) >> (7 - gx)) & 1;
                    if ((shown.pixelColor(cell * w + x, y) != black) != lit)
                        return QStringLiteral("cell %1 pixel %2,%3 at cell width %4")
                            .arg(cell).arg(x).arg(y).arg(w);
                }
        for (int y = 1; y < h - 1; ++y)
            for (int x = 1; x < w - 1; ++x)
                if (shown.pixelColor(w + x, y) != black) return QStringLiteral("ink in the 'B'");
        return QString();
    };
    QCOMPARE(check(), QString());
    view->ZoomIn();
    QCOMPARE(check(), QString());
    QVERIFY(editor.app->MainFrame()->ExecuteCommand(cmd::DuplicateFrame));
    QCOMPARE(editor.app->Document().FrameCount(), 2);
    QCOMPARE(check(), QString());

    if (!qEnvironmentVariableIsEmpty("SCENE_XBIN_SHOT")) {
        editor.app->MainFrame()->resize(640, 400);
        editor.app->MainFrame()->show();
        QTest::qWait(300);
        editor.app->MainFrame()->grab().save(qEnvironmentVariable("SCENE_XBIN_SHOT"));
    }
}

void SceneFilesGuiTest::outputOptionLeavesSauceOut_data() {
    QTest::addColumn<bool>("without");
    QTest::newRow("option set: no record") << true;
    QTest::newRow("option clear: record kept") << false;
}

void SceneFilesGuiTest::outputOptionLeavesSauceOut() {
    QFETCH(bool, without);
    Editor editor;
    QVERIFY(editor.Start());
    QCOMPARE(editor.app->Options()->SaveWithoutSauce, 0); // off unless asked for

    // The output page's check box, set as the user would, then OK.
    bool found = false;
    DialogAnswer answer([&](QDialog& d) {
        auto* dialog = qobject_cast<COptionsDialog*>(&d);
        if (!dialog) return int(QDialog::Rejected);
        for (int i = 0; i < dialog->PageList()->count(); ++i) {
            dialog->SelectPage(i);
            if (auto* check = Control<QCheckBox>(dialog->Page(i), dlg::SaveWithoutSauceCheck)) {
                found = true;
                [&] {
                    QCOMPARE(check->text(), QStringLiteral("保存ANSI文本时不写SAUCE记录(&S)"));
                    QVERIFY(!check->isChecked());
                }();
                check->setChecked(without);
            }
        }
        dialog->accept();
        return dialog->result();
    });
    QVERIFY(editor.app->MainFrame()->ExecuteCommand(cmd::Options));
    QVERIFY(found);
    QCOMPARE(editor.app->Options()->SaveWithoutSauce, without ? 1 : 0);

    const QString source = editor.home.filePath(QStringLiteral("shades.ans"));
    WriteFile(source, SceneArt());
    QVERIFY(editor.app->OpenDocumentFile(source));
    const QString target = editor.home.filePath(QStringLiteral("copy.ans"));
    MessageRecorder messages;
    FileAnswer files(target, file_dialogs::AnsiTextFilterEntry());
    QVERIFY(editor.app->MainFrame()->ExecuteCommand(cmd::FileSaveAs));
    const QByteArray bytes = ReadFile(target);
    QVERIFY(bytes.startsWith("\x1b[1;31;44m\xb0\xb1\xb2\xdb"));
    QCOMPARE(bytes.contains("SAUCE00"), !without);
    QCOMPARE(bytes.contains('\x1a'), !without);
    QCOMPARE(editor.app->Document().Scene().saveWithoutSauce, without);
    // The title and the rest stay with the document all the same.
    QCOMPARE(editor.app->Document().SauceTitle(), std::string("Shades"));
}

void SceneFilesGuiTest::wizardExportsUtf8InTheDocumentsCodePage_data() {
    QTest::addColumn<bool>("utf8");
    QTest::addColumn<int>("type");
    QTest::newRow("UTF-8, flip pages") << true << 0;
    QTest::newRow("UTF-8, delay animation") << true << 1;
    QTest::newRow("EscType's form, flip pages") << false << 0;
}

void SceneFilesGuiTest::wizardExportsUtf8InTheDocumentsCodePage() {
    QFETCH(bool, utf8);
    QFETCH(int, type);
    Editor editor;
    QVERIFY(editor.Start());
    const QString source = editor.home.filePath(QStringLiteral("shades.ans"));
    WriteFile(source, SceneArt());
    QVERIFY(editor.app->OpenDocumentFile(source));
    editor.app->Options().SetInt("EscType", 1); // double ESC unless UTF-8 says otherwise
    QGuiApplication::clipboard()->clear();
    MessageRecorder messages;
    AnimationExportSettings shown;
    bool offered = false;
    {
        DialogAnswer fill([&](QDialog& d) {
            auto& wizard = dynamic_cast<CExportAnimationWizard&>(d);
            auto* check = wizard.findChild<QCheckBox*>(QStringLiteral("TypeUtf8"));
            offered = check && !check->isChecked() &&
                      check->text() == QStringLiteral("UTF-8 文本，单 ESC，供现代终端(&U)");
            if (check) check->setChecked(utf8);
            wizard.findChild<QRadioButton*>(type ? QStringLiteral("TypeDelay")
                                                 : QStringLiteral("TypeFlip"))
                ->setChecked(true);
            wizard.Next();
            wizard.Next();
            shown = wizard.Settings();
            return wizard.result();
        });
        QVERIFY(editor.app->MainFrame()->ExecuteCommand(cmd::ExportAnimation));
    }
    QVERIFY(offered);
    QCOMPARE(shown.Utf8, utf8 ? 1 : 0);
    const std::string expected =
        ExportAnimation(editor.app->Document(), shown, editor.app->Options()->Output());
    const QString pasted = QGuiApplication::clipboard()->text();
    // CP437's shades reach the clipboard as themselves, never as GBK's reading of the bytes.
    QVERIFY(pasted.contains(QStringLiteral("░▒▓█")));
    QCOMPARE(pasted.contains(QStringLiteral("\x1b\x1b")), !utf8);
    QCOMPARE(pasted.toStdString(),
             AnsiTextToUtf8(437, utf8 ? ApplyEscType(expected, 0) : expected));
    // The choice is remembered for the next export.
    AnimationExportSettings stored;
    stored.Load(editor.app->ReadProfile());
    QCOMPARE(stored.Utf8, utf8 ? 1 : 0);
}

QTEST_MAIN(SceneFilesGuiTest)
#include "SceneFilesGuiTest.moc"
