// The options dialog as command 31000 runs it: lazy pages, the remembered
// page, range checks that keep the dialog open, and what OK stores and
// tells the view.
#include <QCheckBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include "GuiTestHelpers.h"
#include "app/CellscribeApp.h"
#include "command/CommandIds.h"
#include "frame/MainFrame.h"
#include "profile/Profile.h"
#include "app/AppRecovery.h"
#include "lang/StringIds.h"
#include "settings/OptionsModel.h"
#include "shell/OptionsDialog.h"
#include "shell/OptionsPage.h"
#include "pluginui/PluginPage.h"
#include "shell/RangeSpinBox.h"
#include "view/CellscribeView.h"

using namespace testing_gui;

namespace {

template <typename T> T* Control(QWidget* page, int id) {
    return page ? page->findChild<T*>(QStringLiteral("Control%1").arg(id)) : nullptr;
}

} // namespace

class OptionsDialogTest : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void firstStartShowsGeneralPageOnly();
    void cancelAfterViewingStoresNothing();
    void okAfterViewingStoresValuesAndPage();
    void valueOutOfRangeKeepsTheDialogOpen_data();
    void valueOutOfRangeKeepsTheDialogOpen();
    void laterPageRefusingShowsThatPage();
    void fixedColumnsRecomputeOnlyInTheirMode();
    void recentFileCountRebuildsTheList();
    void recoveryCopiesAreTurnedOffAndTheirIntervalSet();
    void storedPageOutsideTheListShowsTheFirst();
    void pluginPageIsEmptyWithButtonsDisabled();
    void pagesAreKnownByTheirNames();

  private:
    // Runs command 31000; `fill` acts on the dialog in place of the user.
    void runDialog(const std::function<int(COptionsDialog&)>& fill);
    QString ini() const { return editor_->IniPath(); }
    std::unique_ptr<Editor> editor_;
};

void OptionsDialogTest::init() {
    editor_ = std::make_unique<Editor>();
    QVERIFY(editor_->Start());
}

void OptionsDialogTest::cleanup() {
    editor_->Stop();
    editor_.reset();
}

void OptionsDialogTest::runDialog(const std::function<int(COptionsDialog&)>& fill) {
    bool ran = false;
    DialogAnswer answer([&](QDialog& d) {
        auto* dialog = qobject_cast<COptionsDialog*>(&d);
        if (!dialog) return int(QDialog::Rejected);
        ran = true;
        return fill(*dialog);
    });
    QVERIFY(editor_->app->MainFrame()->ExecuteCommand(cmd::Options));
    QVERIFY(ran);
}

void OptionsDialogTest::firstStartShowsGeneralPageOnly() {
    runDialog([](COptionsDialog& d) {
        [&] {
            QVERIFY(d.Page(0));
            QCOMPARE(d.CurrentIndex(), 0);
            QCOMPARE(d.PageList()->count(), 6);
            QCOMPARE(d.PageList()->item(1)->text(), QStringLiteral("显示"));
            QCOMPARE(d.PageFrame()->title(), QStringLiteral("常规"));
            for (int i = 1; i < 6; ++i)
                QVERIFY2(!d.Page(i), "pages are made when first shown");
            QCOMPARE(d.windowTitle(), QStringLiteral("选项"));
        }();
        return int(QDialog::Rejected);
    });
}

void OptionsDialogTest::cancelAfterViewingStoresNothing() {
    const QByteArray before = ReadFile(ini());
    runDialog([](COptionsDialog& d) {
        d.SelectPage(1);
        d.reject();
        return d.result();
    });
    QCOMPARE(ReadFile(ini()), before);
}

void OptionsDialogTest::okAfterViewingStoresValuesAndPage() {
    runDialog([](COptionsDialog& d) {
        d.SelectPage(1);
        [&] {
            QVERIFY(d.Page(1));
            QCOMPARE(d.PageFrame()->title(), QStringLiteral("显示"));
            QVERIFY(d.Page(1)->isVisible() || !d.isVisible());
        }();
        d.accept();
        return d.result();
    });
    const std::string path = ini().toStdString();
    QCOMPARE(profile::ReadProfileInt(path, "Dialog", "Options.LastPage", -1), 1);
    QCOMPARE(profile::ReadProfileInt(path, "Options", "PageWidth", -1), 80);
    QCOMPARE(profile::ReadProfileInt(path, "Options", "FixColCount", -1), 80);
    QCOMPARE(profile::ReadProfileInt(path, "Options", "MRUCount", -1), 4);

    // The next opening shows the Display page.
    runDialog([](COptionsDialog& d) {
        [&] { QCOMPARE(d.CurrentIndex(), 1); }();
        return int(QDialog::Rejected);
    });
}

void OptionsDialogTest::valueOutOfRangeKeepsTheDialogOpen_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("message");
    QTest::newRow("width 600") << 0 << 1011 << 600
                               << QStringLiteral("请输入一个介于 1 和 512 之间的整数。");
    QTest::newRow("height 0") << 0 << 1013 << 0
                              << QStringLiteral("请输入一个介于 1 和 65535 之间的整数。");
    QTest::newRow("recent 17") << 0 << 1024 << 17
                               << QStringLiteral("请输入一个介于 1 和 16 之间的整数。");
    QTest::newRow("cell size 37") << 1 << 1086 << 37
                                  << QStringLiteral("请输入一个介于 1 和 36 之间的整数。");
    QTest::newRow("columns 256") << 1 << 1020 << 256
                                 << QStringLiteral("请输入一个介于 1 和 255 之间的整数。");
    QTest::newRow("timing 2001") << 2 << 1049 << 2001
                                 << QStringLiteral("请输入一个介于 1 和 2000 之间的整数。");
}

void OptionsDialogTest::valueOutOfRangeKeepsTheDialogOpen() {
    QFETCH(int, page);
    QFETCH(int, field);
    QFETCH(int, value);
    QFETCH(QString, message);
    const QByteArray before = ReadFile(ini());
    MessageRecorder messages;
    runDialog([&](COptionsDialog& d) {
        d.show();
        d.SelectPage(page);
        CRangeSpinBox* box = Control<CRangeSpinBox>(d.Page(page), field);
        [&] {
            QVERIFY(box);
            box->setValue(value);
            d.SelectPage(page == 0 ? 1 : 0); // the refusing page is not the one in front
            d.accept();
            QCOMPARE(d.result(), int(QDialog::Rejected));
            QCOMPARE(d.CurrentIndex(), page);
            QVERIFY(QTest::qWaitFor([&] { return box->hasFocus(); }));
            // The arrows stop at the range's ends.
            box->setValue(1);
            box->stepBy(-5);
            QCOMPARE(box->value(), 1);
        }();
        d.hide();
        return int(QDialog::Rejected);
    });
    QCOMPARE(int(messages.requests.size()), 1);
    QCOMPARE(messages.requests[0].text, message);
    // Nothing reaches the settings file.
    QCOMPARE(ReadFile(ini()), before);
}

void OptionsDialogTest::laterPageRefusingShowsThatPage() {
    MessageRecorder messages;
    runDialog([&](COptionsDialog& d) {
        Control<CRangeSpinBox>(d.Page(0), 1011)->setValue(100);
        d.SelectPage(2);
        Control<CRangeSpinBox>(d.Page(2), 1049)->setValue(0);
        d.SelectPage(0);
        d.accept();
        [&] {
            QCOMPARE(d.result(), int(QDialog::Rejected));
            QCOMPARE(d.CurrentIndex(), 2);
        }();
        return int(QDialog::Rejected);
    });
    // The page that accepted keeps its value in the record for the run, but
    // not in the file.
    QCOMPARE(editor_->app->Options()->PageWidth, 100);
    QCOMPARE(profile::ReadProfileInt(ini().toStdString(), "Options", "PageWidth", -1), -1);
}

void OptionsDialogTest::fixedColumnsRecomputeOnlyInTheirMode() {
    CCellscribeView* view = editor_->app->MainFrame()->View();
    editor_->app->MainFrame()->resize(900, 700);
    QCoreApplication::processEvents();
    const int fitted = view->CellWidth();
    auto setColumns = [&](int columns) {
        runDialog([&](COptionsDialog& d) {
            d.SelectPage(1);
            Control<CRangeSpinBox>(d.Page(1), 1020)->setValue(columns);
            d.accept();
            return d.result();
        });
    };
    setColumns(20);
    QCOMPARE(editor_->app->Options()->FixColCount, 20);
    QCOMPARE(profile::ReadProfileInt(ini().toStdString(), "Options", "FixColCount", -1), 20);
    // Mode 0 ignores the column count.
    QCOMPARE(view->CellWidth(), fitted);

    QVERIFY(editor_->app->SetCanvasMode(2));
    const int twenty = view->CellWidth();
    setColumns(40);
    QVERIFY2(view->CellWidth() < twenty, "twice the columns in the same width: smaller cells");
}

void OptionsDialogTest::recentFileCountRebuildsTheList() {
    for (int i = 0; i < 4; ++i)
        editor_->app->AddToRecentFileList(editor_->home.filePath(QStringLiteral("f%1.ans").arg(i)));
    QCOMPARE(editor_->app->RecentFiles().Size(), 4);
    runDialog([](COptionsDialog& d) {
        Control<CRangeSpinBox>(d.Page(0), 1024)->setValue(2);
        d.accept();
        return d.result();
    });
    QCOMPARE(editor_->app->RecentFiles().Capacity(), 2);
    QCOMPARE(editor_->app->RecentFiles().Size(), 2);
}

void OptionsDialogTest::recoveryCopiesAreTurnedOffAndTheirIntervalSet() {
    QCOMPARE(editor_->app->Options()->SaveRecovery, 1);
    runDialog([](COptionsDialog& d) {
        auto* on = Control<QCheckBox>(d.Page(0), dlg::RecoveryCheck);
        auto* interval = Control<CRangeSpinBox>(d.Page(0), dlg::RecoveryIntervalEdit);
        if (!on || !interval) return int(QDialog::Rejected);
        // The interval follows the box.
        if (!on->isChecked() || !interval->isEnabled()) return int(QDialog::Rejected);
        interval->setValue(120);
        if (!qEnvironmentVariableIsEmpty("CELLSCRIBE_SHOT_DIR"))
            d.grab().save(qEnvironmentVariable("CELLSCRIBE_SHOT_DIR") +
                          QStringLiteral("/general-page.png"));
        on->setChecked(false);
        if (interval->isEnabled()) return int(QDialog::Rejected);
        d.accept();
        return d.result();
    });
    QCOMPARE(editor_->app->Options()->SaveRecovery, 0);
    QCOMPARE(editor_->app->Options()->RecoveryInterval, 120);
    QVERIFY(!editor_->app->Recovery()->Enabled());
    // Stored, and read back by the next start.
    editor_->Stop();
    QVERIFY(editor_->Start());
    QCOMPARE(editor_->app->Options()->SaveRecovery, 0);
    QCOMPARE(editor_->app->Options()->RecoveryInterval, 120);
}

void OptionsDialogTest::storedPageOutsideTheListShowsTheFirst() {
    QVERIFY(editor_->app->WriteProfileInt("Dialog", "Options.LastPage", 9));
    runDialog([](COptionsDialog& d) {
        [&] { QCOMPARE(d.CurrentIndex(), 0); }();
        return int(QDialog::Rejected);
    });
}

void OptionsDialogTest::pluginPageIsEmptyWithButtonsDisabled() {
    runDialog([](COptionsDialog& d) {
        d.SelectPage(4);
        auto* page = qobject_cast<CPluginPage*>(d.Page(4));
        [&] {
            QVERIFY(page);
            QCOMPARE(page->List()->count(), 0);
            QVERIFY(!page->ConfigButton()->isEnabled());
            QVERIFY(!page->AboutButton()->isEnabled());
            QCOMPARE(page->AboutButton()->text(), QStringLiteral("关于(&A)"));
        }();
        return int(QDialog::Rejected);
    });
}

void OptionsDialogTest::pagesAreKnownByTheirNames() {
    std::vector<OptionsPageEntry>& pages = editor_->app->OptionsPages();
    // The settings keep the last page's list position, so the order stays.
    const int names[] = {str::PageGeneral, str::PageDisplay, str::PageAnimation,
                         str::PageOutput,  str::PagePlugins, str::PageScripts};
    QCOMPARE(pages.size(), std::size(names));
    for (int i = 0; i < int(std::size(names)); ++i) {
        QCOMPARE(options_pages::IndexOf(pages, names[i]), i);
        QCOMPARE(options_pages::Find(pages, names[i]), &pages[std::size_t(i)]);
        // Every page can be made: the plug-in host has supplied its own.
        QVERIFY(bool(pages[std::size_t(i)].create));
    }
    QCOMPARE(options_pages::IndexOf(pages, 0), -1);
    QCOMPARE(options_pages::Find(pages, 0), nullptr);
}

QTEST_MAIN(OptionsDialogTest)
#include "OptionsDialogTest.moc"
