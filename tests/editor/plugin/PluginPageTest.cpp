// The options page "插件" over real test plug-ins: its list, buttons and texts,
// and what OK and closing without OK send to the plug-ins.
#include <QtTest>

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <sys/stat.h>

#include "dispatch/DispatchObject.h"
#include "plugin/IPluginSettings.h"
#include "plugin/PluginManager.h"
#include "pluginui/PluginPage.h"
#include "settings/OptionsModel.h"

namespace {

class NoSettings : public IPluginSettings {
  public:
    int ReadPluginValue(const std::string&, int def) override { return def; }
    void WritePluginValue(const std::string&, int) override {}
};

class FakeApplication : public dispatch::CDispatchObject {
  public:
    cp_result GetIdsOfNames(const char* const*, std::uint32_t, cp_dispid* ids) override {
        ids[0] = CP_DISPID_UNKNOWN;
        return CP_E_UNKNOWNNAME;
    }
    cp_result Invoke(cp_dispid, std::uint32_t, const cp_variant*, std::uint32_t, cp_variant*,
                     cp_excepinfo*) override {
        return CP_E_MEMBERNOTFOUND;
    }

  protected:
    void OnFinalRelease() override {}
};

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

} // namespace

class PluginPageTest : public QObject {
    Q_OBJECT
  private:
    QTemporaryDir home_;
    NoSettings settings_;
    FakeApplication app_;
    std::unique_ptr<CPluginManager> manager_;
    COptionsModel options_;

    std::string Path(const char* name) const { return (home_.path() + "/" + name).toStdString(); }
    std::string Log() const {
        std::ifstream in(Path("calls.log"));
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void ClearLog() const { std::ofstream(Path("calls.log"), std::ios::trunc); }
    // Test.Config (configurable), Test.Good (listed as disabled) and
    // Test.InitFalse (configurable, Init answers false).
    void LoadThree() {
        mkdir(Path("plugin").c_str(), 0755);
        for (const char* id : {"Test.Config", "Test.Good", "Test.InitFalse"}) {
            std::ifstream in(std::string(TEST_PLUGIN_DIR) + "/" + id + ".so", std::ios::binary);
            QVERIFY(in);
            // A new file each time: rewriting one that is still mapped would
            // change the code under the loaded library.
            const std::string to = Path("plugin") + "/" + id + ".so";
            std::ofstream(to + ".new", std::ios::binary) << in.rdbuf();
            QCOMPARE(std::rename((to + ".new").c_str(), to.c_str()), 0);
        }
        manager_ = std::make_unique<CPluginManager>(settings_, Path("Components.ini"));
        manager_->LoadAll(Path("plugin"), "[Test.Good.so]", app_.Abi());
        QCOMPARE(manager_->Count(), 3);
        ClearLog();
    }
    std::unique_ptr<CPluginPage> NewPage() { return std::make_unique<CPluginPage>(*manager_); }
    // "DisabledPlugins" as the last OK left it.
    std::string Stored() const { return options_->DisabledPlugins; }

  private slots:
    void init() {
        QVERIFY(home_.isValid());
        qputenv("CELLPLUG_TEST_LOG", QByteArray::fromStdString(Path("calls.log")));
        options_.SetString("DisabledPlugins", "unset");
        LoadThree();
    }
    void cleanup() { manager_.reset(); }

    void listsByNameWithTicksForEnabled() {
        auto page = NewPage();
        QListWidget* list = page->List();
        QCOMPARE(list->count(), 3);
        QCOMPARE(list->item(0)->text(), QStringLiteral("Plug Test.Config"));
        QCOMPARE(list->item(1)->text(), QStringLiteral("Plug Test.Good"));
        QCOMPARE(list->item(2)->text(), QStringLiteral("Plug Test.InitFalse"));
        QCOMPARE(list->item(0)->checkState(), Qt::Checked);
        QCOMPARE(list->item(1)->checkState(), Qt::Unchecked);
        QCOMPARE(list->item(2)->checkState(), Qt::Unchecked);
        QCOMPARE(list->currentRow(), 0);
    }

    void selectionShowsFileDescriptionAndButtons() {
        auto page = NewPage();
        QCOMPARE(page->FileName()->text(), QStringLiteral("Test.Config.so"));
        QCOMPARE(page->Description()->toPlainText(), QStringLiteral("About Test.Config"));
        QVERIFY(page->ConfigButton()->isEnabled());
        QVERIFY(page->AboutButton()->isEnabled());
        page->List()->setCurrentRow(1);
        QCOMPARE(page->FileName()->text(), QStringLiteral("Test.Good.so"));
        QVERIFY(!page->ConfigButton()->isEnabled()); // no BeginConfig
        page->List()->setCurrentRow(-1);
        QCOMPARE(page->FileName()->text(), QString());
        QVERIFY(!page->ConfigButton()->isEnabled());
        QVERIFY(!page->AboutButton()->isEnabled());
    }

    void configAndAboutReachTheSelectedPlugin() {
        auto page = NewPage();
        page->List()->setCurrentRow(0);
        QTest::mouseClick(page->ConfigButton(), Qt::LeftButton);
        QTest::mouseClick(page->AboutButton(), Qt::LeftButton);
        QCOMPARE(Log(), std::string("Test.Config BeginConfig\nTest.Config ShowAbout\n"));
    }

    void closingWithoutOkSendsCancelConfigToConfigurablePlugins() {
        NewPage().reset();
        const std::string log = Log();
        QCOMPARE(Count(log, "CancelConfig"), 2);
        QCOMPARE(Count(log, "Test.Config CancelConfig"), 1);
        QCOMPARE(Count(log, "Test.InitFalse CancelConfig"), 1);
        QCOMPARE(Count(log, "SaveConfig"), 0);
        QCOMPARE(Stored(), std::string("unset"));
    }

    void cancelSendsCancelConfigOnceEvenWhenThePageGoesLater() {
        auto page = NewPage();
        page->Cancelled();
        page.reset();
        QCOMPARE(Count(Log(), "CancelConfig"), 2);
        QCOMPARE(Count(Log(), "SaveConfig"), 0);
        QCOMPARE(Stored(), std::string("unset"));
    }

    void okSendsSaveConfigAndNoCancelConfig() {
        auto page = NewPage();
        QVERIFY(page->Apply(options_));
        page.reset();
        const std::string log = Log();
        QCOMPARE(Count(log, "SaveConfig"), 2);
        QCOMPARE(Count(log, "CancelConfig"), 0);
        // Nothing ticked anew: Init is not called again.
        QCOMPARE(Count(log, " Init "), 0);
        QCOMPARE(Stored(), std::string("[Test.Good.so][Test.InitFalse.so]"));
    }

    void tickingAndOkInitialisesAndUntickingReleases() {
        auto page = NewPage();
        page->List()->item(1)->setCheckState(Qt::Checked);   // Test.Good on
        page->List()->item(0)->setCheckState(Qt::Unchecked); // Test.Config off
        QVERIFY(page->Apply(options_));
        QCOMPARE(Count(Log(), "Test.Good Init object"), 1);
        QCOMPARE(Count(Log(), "Test.Config Released\nTest.Config Created"), 1);
        QVERIFY(manager_->Item(1)->IsEnabled());
        QVERIFY(!manager_->Item(0)->IsEnabled());
        QCOMPARE(Stored(), std::string("[Test.Config.so][Test.InitFalse.so]"));
    }
};

QTEST_MAIN(PluginPageTest)
#include "PluginPageTest.moc"
