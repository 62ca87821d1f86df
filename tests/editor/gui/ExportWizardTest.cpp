// The export wizard: its pages and buttons, the check of the shown page, the
// settings it remembers, and the text that reaches clipboard.tmp and the
// clipboard with the message at the end.
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QtTest>

#include "GuiTestHelpers.h"
#include "animation/AnimationExport.h"
#include "app/CellscribeApp.h"
#include "clipboard/PrivateFormat.h"
#include "qtclipboard/DelayedTextMime.h"
#include "command/CommandIds.h"
#include "frame/MainFrame.h"
#include "gbk/Gbk.h"
#include "profile/Profile.h"
#include "settings/OptionsModel.h"
#include "shell/ExportAnimationWizard.h"

using namespace testing_gui;

namespace {
template <typename T> T* Child(QWidget& parent, const char* name) {
    return parent.findChild<T*>(QString::fromLatin1(name));
}

std::string SingleEsc(std::string text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        out += text[i];
        if (text[i] == '\x1b' && i + 1 < text.size() && text[i + 1] == '\x1b') ++i;
    }
    return out;
}
} // namespace

class ExportWizardTest : public QObject {
    Q_OBJECT
  private slots:
    void showsTheSettings();
    void pagesAndButtons();
    void prologFieldFollowsItsCheckBox();
    void invalidFieldKeepsThePage();
    void exportPutsTheTextOnTheClipboard_data();
    void exportPutsTheTextOnTheClipboard();
    void settingsAreRemembered();
    void cancelExportsNothing();
};

void ExportWizardTest::showsTheSettings() {
    AnimationExportSettings s;
    s.AnimateType = 1;
    s.TimingBase = 321;
    s.MaxLineLen = 77;
    s.AutoInsert = 0;
    s.GenerateProlog = 1;
    s.FrameProlog = gbk::FromUtf8("按空格");
    s.FrameLineCount = 30;
    CExportAnimationWizard wizard(s);
    QVERIFY(Child<QRadioButton>(wizard, "TypeDelay")->isChecked());
    QCOMPARE(Child<QSpinBox>(wizard, "TimingBase")->value(), 321);
    QCOMPARE(Child<QSpinBox>(wizard, "MaxLineLen")->value(), 77);
    QVERIFY(!Child<QCheckBox>(wizard, "AutoInsert")->isChecked());
    QCOMPARE(Child<QLineEdit>(wizard, "FrameProlog")->text(), QStringLiteral("按空格"));
    QCOMPARE(Child<QSpinBox>(wizard, "FrameLineCount")->value(), 30);
    const AnimationExportSettings back = wizard.Settings();
    QCOMPARE(back.FrameProlog, s.FrameProlog);
    QCOMPARE(back.TimingBase, 321);
    QCOMPARE(back.AnimateType, 1);
}

void ExportWizardTest::pagesAndButtons() {
    CExportAnimationWizard wizard(AnimationExportSettings{});
    QCOMPARE(wizard.windowTitle(), QStringLiteral("导出动画"));
    auto* next = Child<QPushButton>(wizard, "WizardNext");
    auto* back = Child<QPushButton>(wizard, "WizardBack");
    QCOMPARE(wizard.CurrentPage(), int(CExportAnimationWizard::kTypePage));
    QCOMPARE(next->text(), QStringLiteral("下一步(&N)"));
    QVERIFY(!back->isEnabled());
    // The default type is the flip-page animation.
    next->click();
    QCOMPARE(wizard.CurrentPage(), int(CExportAnimationWizard::kFlipPage));
    QCOMPARE(next->text(), QStringLiteral("完成(&F)"));
    back->click();
    Child<QRadioButton>(wizard, "TypeDelay")->setChecked(true);
    next->click();
    QCOMPARE(wizard.CurrentPage(), int(CExportAnimationWizard::kDelayPage));
    QCOMPARE(wizard.result(), int(QDialog::Rejected));
    next->click();
    QCOMPARE(wizard.result(), int(QDialog::Accepted));
    QCOMPARE(wizard.Settings().AnimateType, 1);
}

void ExportWizardTest::prologFieldFollowsItsCheckBox() {
    CExportAnimationWizard wizard(AnimationExportSettings{});
    auto* prolog = Child<QCheckBox>(wizard, "GenerateProlog");
    auto* text = Child<QLineEdit>(wizard, "FrameProlog");
    QVERIFY(prolog->isChecked());
    QVERIFY(text->isEnabled());
    prolog->setChecked(false);
    QVERIFY(!text->isEnabled());
    QCOMPARE(wizard.Settings().GenerateProlog, 0);
}

void ExportWizardTest::invalidFieldKeepsThePage() {
    MessageRecorder messages;
    CExportAnimationWizard wizard(AnimationExportSettings{});
    Child<QRadioButton>(wizard, "TypeDelay")->setChecked(true);
    wizard.Next();
    auto* base = Child<QSpinBox>(wizard, "TimingBase");
    base->findChild<QLineEdit*>()->setText(QString());
    wizard.Next();
    QCOMPARE(wizard.CurrentPage(), int(CExportAnimationWizard::kDelayPage));
    QCOMPARE(wizard.result(), int(QDialog::Rejected));
    QCOMPARE(messages.requests.size(), std::size_t(1));
    QCOMPARE(messages.requests[0].text, QStringLiteral("请输入一个介于 1 和 500 之间的整数。"));
    // The type page has nothing to check.
    wizard.Back();
    QVERIFY(wizard.ValidateShownPage());
    QCOMPARE(messages.requests.size(), std::size_t(1));
}

void ExportWizardTest::exportPutsTheTextOnTheClipboard_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("escType");
    QTest::newRow("flip pages, single ESC") << 0 << 0;
    QTest::newRow("delay animation, double ESC") << 1 << 1;
}

void ExportWizardTest::exportPutsTheTextOnTheClipboard() {
    QFETCH(int, type);
    QFETCH(int, escType);
    Editor editor;
    QVERIFY(editor.Start({QStringLiteral(CELLSCRIBE_SOURCE_DIR "/examples/night-harbour.ced")}));
    CCellscribeDoc& doc = editor.app->Document();
    QCOMPARE(doc.FrameCount(), 8);
    editor.app->Options().SetInt("EscType", escType);
    QGuiApplication::clipboard()->clear();
    MessageRecorder messages;
    AnimationExportSettings shown;
    {
        DialogAnswer fill([&](QDialog& d) {
            auto& wizard = dynamic_cast<CExportAnimationWizard&>(d);
            Child<QRadioButton>(wizard, type ? "TypeDelay" : "TypeFlip")->setChecked(true);
            wizard.Next();
            Child<QSpinBox>(wizard, "MaxLineLen")->setValue(60);
            Child<QSpinBox>(wizard, "FrameLineCount")->setValue(24);
            wizard.Next();
            shown = wizard.Settings();
            return wizard.result();
        });
        QVERIFY(editor.app->MainFrame()->ExecuteCommand(cmd::ExportAnimation));
    }
    const std::string expected = ExportAnimation(doc, shown, editor.app->Options()->Output());
    QVERIFY(expected.size() > 1000);
    // The text waits for a receiver as delayed plain text, not as a page block.
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    QVERIFY(qobject_cast<const CDelayedTextMime*>(mime));
    QVERIFY(!mime->hasFormat(QString::fromLatin1(clipformat::kPrivateMime)));
    const std::string pasted = gbk::FromUtf8(QGuiApplication::clipboard()->text().toStdString());
    QCOMPARE(pasted, escType == 0 ? SingleEsc(expected) : expected);
    QCOMPARE(messages.requests.size(), std::size_t(1));
    QCOMPARE(messages.requests[0].text, QStringLiteral("成功导出动画至剪贴板"));
    QCOMPARE(messages.requests[0].caption, QStringLiteral("Cellscribe 3"));
    QCOMPARE(messages.requests[0].icon, QMessageBox::Information);
    doc.SetModifiedFlag(false);
}

void ExportWizardTest::settingsAreRemembered() {
    Editor editor;
    QVERIFY(editor.Start());
    CMainFrame* frame = editor.app->MainFrame();
    MessageRecorder messages;
    {
        DialogAnswer fill([](QDialog& d) {
            auto& wizard = dynamic_cast<CExportAnimationWizard&>(d);
            Child<QRadioButton>(wizard, "TypeDelay")->setChecked(true);
            wizard.Next();
            Child<QSpinBox>(wizard, "TimingBase")->setValue(150);
            Child<QSpinBox>(wizard, "MaxLineLen")->setValue(99);
            Child<QLineEdit>(wizard, "FrameProlog")->setText(QStringLiteral("开场"));
            wizard.Next();
            return wizard.result();
        });
        QVERIFY(frame->ExecuteCommand(cmd::ExportAnimation));
    }
    const std::string ini = editor.IniPath().toStdString();
    QCOMPARE(profile::ReadProfileInt(ini, "Dialog", "ExportAnimate.AnimateType", -1), 1);
    QCOMPARE(profile::ReadProfileInt(ini, "Dialog", "ExportAnimate.TimingBase", -1), 150);
    QCOMPARE(profile::ReadProfileInt(ini, "Dialog", "ExportAnimate.MaxLineLen", -1), 99);
    AnimationExportSettings again;
    {
        DialogAnswer look([&again](QDialog& d) {
            again = dynamic_cast<CExportAnimationWizard&>(d).Settings();
            return int(QDialog::Rejected);
        });
        QVERIFY(frame->ExecuteCommand(cmd::ExportAnimation));
    }
    QCOMPARE(again.AnimateType, 1);
    QCOMPARE(again.TimingBase, 150);
    QCOMPARE(again.MaxLineLen, 99);
    QCOMPARE(again.FrameProlog, gbk::FromUtf8("开场"));
}

void ExportWizardTest::cancelExportsNothing() {
    Editor editor;
    QVERIFY(editor.Start());
    MessageRecorder messages;
    {
        DialogAnswer cancel([](QDialog& d) {
            auto& wizard = dynamic_cast<CExportAnimationWizard&>(d);
            Child<QRadioButton>(wizard, "TypeDelay")->setChecked(true);
            return int(QDialog::Rejected);
        });
        QVERIFY(editor.app->MainFrame()->ExecuteCommand(cmd::ExportAnimation));
    }
    QVERIFY(
        !QFile::exists(QString::fromStdString(editor.app->SettingsDirectory() + "/clipboard.tmp")));
    QVERIFY(messages.requests.empty());
    const std::string ini = editor.IniPath().toStdString();
    QCOMPARE(profile::ReadProfileInt(ini, "Dialog", "ExportAnimate.AnimateType", -1), -1);
}

QTEST_MAIN(ExportWizardTest)
#include "ExportWizardTest.moc"
