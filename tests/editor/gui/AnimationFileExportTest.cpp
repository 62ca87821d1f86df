// The export wizard's file types: the page they lead to, the settings it
// remembers, the file written from the editor, byte for byte what
// cellscribe-cli export-animation --format writes of the same document, and
// the progress bar of a long export.
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QProgressDialog>
#include <QRadioButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QtTest>
#include <sstream>

#include "GuiTestHelpers.h"
#include "app/CellscribeApp.h"
#include "cli/RenderCommand.h"
#include "command/CommandIds.h"
#include "frame/ExportProgressBar.h"
#include "frame/MainFrame.h"
#include "profile/Profile.h"
#include "shell/ExportAnimationWizard.h"

using namespace testing_gui;

namespace {
template <typename T> T* Child(QWidget& parent, const char* name) {
    return parent.findChild<T*>(QString::fromLatin1(name));
}
const char* const kNightHarbour = CELLSCRIBE_SOURCE_DIR "/examples/night-harbour.ced";
} // namespace

class AnimationFileExportTest : public QObject {
    Q_OBJECT
  private slots:
    void filePageFollowsTheType();
    void editorAndCommandLineWriteTheSameBytes_data();
    void editorAndCommandLineWriteTheSameBytes();
    void cancelledSaveDialogWritesNothing();
    void progressBarOnlyAfterHalfASecond();
    void screenshot();
};

void AnimationFileExportTest::filePageFollowsTheType() {
    struct Case {
        const char* radio;
        int fileType;
        bool pictures;
    } cases[] = {{"TypeAsciicast", AnimationExportSettings::kAsciicast, false},
                 {"TypeGif", AnimationExportSettings::kGif, true},
                 {"TypeApng", AnimationExportSettings::kApng, true}};
    for (const Case& c : cases) {
        CExportAnimationWizard wizard(AnimationExportSettings{});
        Child<QRadioButton>(wizard, c.radio)->setChecked(true);
        wizard.Next();
        QCOMPARE(wizard.CurrentPage(), int(CExportAnimationWizard::kFilePage));
        QCOMPARE(Child<QSpinBox>(wizard, "CellWidth")->isEnabled(), c.pictures);
        QCOMPARE(Child<QCheckBox>(wizard, "BlinkPhases")->isEnabled(), c.pictures);
        Child<QSpinBox>(wizard, "FileTimingBase")->setValue(120);
        Child<QSpinBox>(wizard, "CellWidth")->setValue(12);
        Child<QCheckBox>(wizard, "BlinkPhases")->setChecked(false);
        const AnimationExportSettings s = wizard.Settings();
        QCOMPARE(s.FileType, c.fileType);
        QCOMPARE(s.TimingBase, 120);
        QCOMPARE(s.CellWidth, 12);
        QCOMPARE(s.BlinkPhases, 0);
        QCOMPARE(s.AnimateType, 0); // the text kind is left as it was
        wizard.Back();
        QCOMPARE(wizard.CurrentPage(), int(CExportAnimationWizard::kTypePage));
    }
    // The remembered file type is chosen again.
    AnimationExportSettings remembered;
    remembered.FileType = AnimationExportSettings::kApng;
    CExportAnimationWizard wizard(remembered);
    QVERIFY(Child<QRadioButton>(wizard, "TypeApng")->isChecked());
    // An emptied field keeps the page and names the range.
    MessageRecorder messages;
    wizard.Next();
    Child<QSpinBox>(wizard, "CellWidth")->findChild<QLineEdit*>()->setText(QString());
    wizard.Next();
    QCOMPARE(wizard.CurrentPage(), int(CExportAnimationWizard::kFilePage));
    QCOMPARE(wizard.result(), int(QDialog::Rejected));
    QCOMPARE(messages.requests.size(), std::size_t(1));
    QCOMPARE(messages.requests[0].text, QStringLiteral("请输入一个介于 1 和 64 之间的整数。"));
}

void AnimationFileExportTest::editorAndCommandLineWriteTheSameBytes_data() {
    QTest::addColumn<QString>("radio");
    QTest::addColumn<QString>("format");
    QTest::newRow("asciicast") << "TypeAsciicast" << "asciicast";
    QTest::newRow("gif") << "TypeGif" << "gif";
    QTest::newRow("apng") << "TypeApng" << "apng";
}

void AnimationFileExportTest::editorAndCommandLineWriteTheSameBytes() {
    QFETCH(QString, radio);
    QFETCH(QString, format);
    Editor editor;
    QVERIFY(editor.Start({QString::fromLatin1(kNightHarbour)}));
    const QString fromEditor = editor.home.filePath(QStringLiteral("editor.") + format);
    const QString fromCli = editor.home.filePath(QStringLiteral("cli.") + format);
    MessageRecorder messages;
    FileAnswer file(fromEditor);
    {
        DialogAnswer fill([&](QDialog& d) {
            auto& wizard = dynamic_cast<CExportAnimationWizard&>(d);
            Child<QRadioButton>(wizard, radio.toLatin1().constData())->setChecked(true);
            wizard.Next();
            wizard.Next();
            return wizard.result();
        });
        QVERIFY(editor.app->MainFrame()->ExecuteCommand(cmd::ExportAnimation));
    }
    QVERIFY(messages.requests.empty());
    QCOMPARE(file.requests.size(), std::size_t(1));
    QVERIFY(file.requests[0].save);
    QVERIFY(file.requests[0].directory.endsWith(QStringLiteral("night-harbour.") +
                                                (format == "apng" ? "png" : format == "asciicast"
                                                                                ? "cast"
                                                                                : format)));
    QVERIFY(editor.app->MainFrame()->statusBar()->currentMessage().contains(
        QDir::toNativeSeparators(fromEditor)));
    const std::string ini = editor.IniPath().toStdString();
    QVERIFY(profile::ReadProfileInt(ini, "Dialog", "ExportAnimate.FileType", -1) > 0);

    std::ostringstream out, err;
    QCOMPARE(RunCli({"export-animation", kNightHarbour, fromCli.toStdString(), "--format",
                     format.toStdString()},
                    CliCommandsWithRender(), out, err),
             0);
    const QByteArray a = ReadFile(fromEditor), b = ReadFile(fromCli);
    QVERIFY(a.size() > 1000);
    QVERIFY(a == b);
}

void AnimationFileExportTest::cancelledSaveDialogWritesNothing() {
    Editor editor;
    QVERIFY(editor.Start({QString::fromLatin1(kNightHarbour)}));
    MessageRecorder messages;
    FileAnswer cancelled{QString()};
    DialogAnswer fill([&](QDialog& d) {
        auto& wizard = dynamic_cast<CExportAnimationWizard&>(d);
        Child<QRadioButton>(wizard, "TypeGif")->setChecked(true);
        wizard.Next();
        wizard.Next();
        return wizard.result();
    });
    QVERIFY(editor.app->MainFrame()->ExecuteCommand(cmd::ExportAnimation));
    QCOMPARE(cancelled.requests.size(), std::size_t(1));
    QVERIFY(messages.requests.empty());
    QCOMPARE(QDir(editor.home.path()).entryList({QStringLiteral("*.gif")}).size(), 0);
}

void AnimationFileExportTest::progressBarOnlyAfterHalfASecond() {
    QWidget window;
    window.resize(400, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    CExportProgressBar bar(&window, QStringLiteral("正在导出动画……"));
    QVERIFY(bar.Report(1, 100));
    QVERIFY(!bar.Shown()); // a quick export shows nothing
    QTest::qWait(CExportProgressBar::kShowAfterMs + 200);
    QVERIFY(bar.Report(2, 100));
    QVERIFY(bar.Shown());
    auto* dialog = window.findChild<QProgressDialog*>(QStringLiteral("ExportProgress"));
    QVERIFY(dialog);
    QCOMPARE(dialog->value(), 2);
    QCOMPARE(dialog->maximum(), 100);
    const QString dir = QStringLiteral(CELLSCRIBE_BINARY_DIR "/screenshots");
    QDir().mkpath(dir);
    QVERIFY(dialog->grab().save(dir + "/export-progress.png"));
    // Its button stops the export.
    dialog->cancel();
    QVERIFY(!bar.Report(3, 100));
    bar.Close();
    QVERIFY(!bar.Shown());
}

void AnimationFileExportTest::screenshot() {
    CExportAnimationWizard wizard(AnimationExportSettings{});
    wizard.show();
    QVERIFY(QTest::qWaitForWindowExposed(&wizard));
    const QString dir = QStringLiteral(CELLSCRIBE_BINARY_DIR "/screenshots");
    QDir().mkpath(dir);
    QVERIFY(wizard.grab().save(dir + "/export-wizard-types.png"));
    Child<QRadioButton>(wizard, "TypeGif")->setChecked(true);
    wizard.Next();
    QVERIFY(wizard.grab().save(dir + "/export-wizard-file-page.png"));
}

QTEST_MAIN(AnimationFileExportTest)
#include "AnimationFileExportTest.moc"
