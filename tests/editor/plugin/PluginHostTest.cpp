// The plug-in host against the small plug-ins of TestPlugin.cpp, each test
// with a plug-in folder, a component list and a call log of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sys/stat.h>
#include <fstream>
#include <map>
#include <sstream>

#include "../../common/ScratchFiles.h"
#include "command/CommandRegistry.h"
#include "command/RangeIds.h"
#include "dispatch/DispatchObject.h"
#include "keys/Keymap.h"
#include "plugin/IPluginSettings.h"
#include "plugin/PluginManager.h"
#include "profile/Profile.h"

namespace {

class FakeSettings : public IPluginSettings {
  public:
    int ReadPluginValue(const std::string& file, int def) override {
        auto it = values.find(file);
        return it == values.end() ? def : it->second;
    }
    void WritePluginValue(const std::string& file, int value) override { values[file] = value; }
    std::map<std::string, int> values;
};

// Stands in for the Application object; Init must receive an object.
class FakeApplication : public dispatch::CDispatchObject {
  public:
    cp_result GetIdsOfNames(const char* const*, std::uint32_t count, cp_dispid* ids) override {
        for (std::uint32_t i = 0; i < count; ++i)
            ids[i] = CP_DISPID_UNKNOWN;
        return CP_E_UNKNOWNNAME;
    }
    cp_result Invoke(cp_dispid, std::uint32_t, const cp_variant*, std::uint32_t, cp_variant*,
                     cp_excepinfo*) override {
        return CP_E_MEMBERNOTFOUND;
    }

  protected:
    void OnFinalRelease() override {}
};

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

int Occurrences(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

class PluginHostTest : public ::testing::Test {
  protected:
    void SetUp() override {
        mkdir(Folder().c_str(), 0755);
        setenv("CELLPLUG_TEST_LOG", (home / "calls.log").c_str(), 1);
    }
    std::string Folder() const { return home / "plugin"; }
    std::string Ini() const { return home / "Components.ini"; }
    std::string Log() const { return ReadAll(home / "calls.log"); }
    void ClearLog() const { std::ofstream(home / "calls.log", std::ios::trunc); }

    // Copies a built test plug-in into the folder, under `as` when given.
    void Install(const std::string& progId, const std::string& as = {}) const {
        const std::string from = std::string(TEST_PLUGIN_DIR) + "/" + progId + ".so";
        const std::string to = Folder() + "/" + (as.empty() ? progId + ".so" : as);
        std::ifstream in(from, std::ios::binary);
        ASSERT_TRUE(in) << from;
        std::ofstream(to, std::ios::binary) << in.rdbuf();
    }
    void Load(CPluginManager& manager, const std::string& disabled = {}) {
        manager.LoadAll(Folder(), disabled, app.Abi());
    }

    TempDir home{"plugins"};
    FakeSettings settings;
    FakeApplication app;
};

struct InitCase {
    const char* progId;
    bool enabled;
};

TEST_F(PluginHostTest, OnlyATrueInitEnablesAndEveryFailureStaysListedAndGreyed) {
    const InitCase cases[] = {
        {"Test.Good", true},       {"Test.InitOne", false}, {"Test.InitEmpty", false},
        {"Test.InitFalse", false}, {"Test.Throws", false},
    };
    for (const InitCase& c : cases)
        Install(c.progId);
    CPluginManager manager(settings, Ini());
    Load(manager);
    CCommandRegistry registry;
    manager.BuildCommands(registry, [](const std::string&) { return true; });
    ASSERT_EQ(manager.Count(), 5);
    for (int i = 0; i < manager.Count(); ++i) {
        const CPluginItem* item = manager.Item(i);
        const std::string progId = CPluginItem::ProgIdOf(item->GetFileName());
        const auto* c = std::find_if(std::begin(cases), std::end(cases),
                                     [&](const InitCase& k) { return k.progId == progId; });
        ASSERT_NE(c, std::end(cases)) << progId;
        EXPECT_EQ(item->IsEnabled(), c->enabled) << progId;
        const int id = range::PluginFirst + i;
        ASSERT_NE(registry.Info(id), nullptr) << progId;
        EXPECT_EQ(registry.State(id).enabled, c->enabled) << progId;
    }
    // Each Init got the Application object.
    EXPECT_EQ(Occurrences(Log(), "Init object"), 5);
    EXPECT_EQ(Occurrences(Log(), "Init no-object"), 0);
}

TEST_F(PluginHostTest, WithoutInitOrLoadableLibraryAFileIsSkippedAndTheRestLoad) {
    Install("Test.NoInit");
    Install("Test.Good");
    std::ofstream(Folder() + "/Broken.Lib.so") << "not a library";
    std::ofstream(Folder() + "/Readme.txt") << "not a plug-in";
    mkdir((Folder() + "/Folder.so").c_str(), 0755);
    CPluginManager manager(settings, Ini());
    Load(manager);
    ASSERT_EQ(manager.Count(), 1);
    EXPECT_EQ(manager.Item(0)->GetFileName(), "Test.Good.so");
    EXPECT_TRUE(manager.Item(0)->IsEnabled());
}

TEST_F(PluginHostTest, AFileNamedOtherThanItsRegisteredProgIdIsRejected) {
    Install("Test.Mismatch");
    CPluginManager manager(settings, Ini());
    Load(manager);
    EXPECT_EQ(manager.Count(), 0);
    // Its registration itself went through, under its own ProgID.
    EXPECT_EQ(Occurrences(Log(), "Test.Mismatch Register"), 1);
    profile::CProfile list;
    ASSERT_TRUE(list.Load(Ini()));
    EXPECT_TRUE(list.HasSection("Test.Other"));
    EXPECT_FALSE(list.HasSection("Test.Mismatch"));
}

TEST_F(PluginHostTest, ALibraryRegistersOnceAndIsCreatedByProgIdAfterwards) {
    Install("Test.Good");
    {
        CPluginManager manager(settings, Ini());
        Load(manager);
        ASSERT_EQ(manager.Count(), 1);
    }
    EXPECT_EQ(Occurrences(Log(), "Register"), 1);
    profile::CProfile list;
    ASSERT_TRUE(list.Load(Ini()));
    EXPECT_EQ(list.GetString("Test.Good", "Path"), Folder() + "/Test.Good.so");
    ClearLog();
    CPluginManager again(settings, Ini());
    Load(again);
    ASSERT_EQ(again.Count(), 1);
    EXPECT_EQ(Occurrences(Log(), "Register"), 0);
    EXPECT_EQ(Occurrences(Log(), "Created"), 1);
}

TEST_F(PluginHostTest, AListedDisabledPluginIsCreatedButNotInitialisedUntilEnabled) {
    Install("Test.Good");
    Install("Test.Config");
    CPluginManager manager(settings, Ini());
    Load(manager, "[Test.Config.so][Test.Good.so]");
    CCommandRegistry registry;
    manager.BuildCommands(registry, {});
    ASSERT_EQ(manager.Count(), 2);
    EXPECT_EQ(Occurrences(Log(), "Init"), 0);
    EXPECT_FALSE(registry.State(range::PluginFirst).enabled);
    EXPECT_FALSE(registry.State(range::PluginFirst + 1).enabled);
    manager.Item(1)->SetEnabled(true);
    EXPECT_EQ(Occurrences(Log(), "Test.Good Init object"), 1);
    EXPECT_TRUE(registry.State(range::PluginFirst + 1).enabled);
    EXPECT_FALSE(registry.State(range::PluginFirst).enabled);
}

TEST_F(PluginHostTest, DisabledTextMatchesWholeBracketedNamesOnly) {
    Install("Test.Good");
    CPluginManager manager(settings, Ini());
    // Neither a different case nor a name without brackets switches it off.
    Load(manager, "[test.good.so]Test.Good.so[Test.Good]");
    ASSERT_EQ(manager.Count(), 1);
    EXPECT_TRUE(manager.Item(0)->IsEnabled());
}

TEST_F(PluginHostTest, DisablingSwapsInAFreshInstanceThatNeverSeesInit) {
    Install("Test.Good");
    CPluginManager manager(settings, Ini());
    Load(manager);
    CPluginItem* item = manager.Item(0);
    ASSERT_TRUE(item->IsEnabled());
    ClearLog();
    item->SetEnabled(false);
    EXPECT_FALSE(item->IsEnabled());
    EXPECT_EQ(Log(), "Test.Good Released\nTest.Good Created\n");
    // The fresh instance still answers.
    EXPECT_EQ(item->GetName(), "Plug Test.Good");
    ClearLog();
    item->SetEnabled(false); // unchanged: nothing happens
    EXPECT_EQ(Log(), "");
}

TEST_F(PluginHostTest, APluginWithoutMenuNameKeepsItsIdUnused) {
    Install("Test.A.NoMenu");
    Install("Test.Good");
    CPluginManager manager(settings, Ini());
    Load(manager);
    ASSERT_EQ(manager.Count(), 2);
    ASSERT_EQ(manager.Item(0)->GetFileName(), "Test.A.NoMenu.so");
    CCommandRegistry registry;
    manager.BuildCommands(registry, {});
    EXPECT_EQ(registry.IdsIn(range::PluginFirst, range::PluginLast),
              std::vector<int>{range::PluginFirst + 1});
    ASSERT_NE(registry.Info(range::PluginFirst + 1), nullptr);
    EXPECT_EQ(registry.Info(range::PluginFirst + 1)->text, "Good item");
    ClearLog();
    EXPECT_TRUE(registry.Execute(range::PluginFirst + 1));
    EXPECT_EQ(Log(), "Test.Good OnMenu\n");
}

TEST_F(PluginHostTest, PromptAndTooltipAreAskedAtEachShowing) {
    Install("Test.Good");
    CPluginManager manager(settings, Ini());
    Load(manager);
    CCommandRegistry registry;
    manager.BuildCommands(registry, {});
    const CommandInfo* info = registry.Info(range::PluginFirst);
    ASSERT_NE(info, nullptr);
    ASSERT_TRUE(info->statusText && info->tipText);
    EXPECT_EQ(info->statusText(), "Runs Test.Good");
    EXPECT_EQ(info->tipText(), "Good item");
    // A plug-in without an icon gets no icon and no button.
    EXPECT_TRUE(info->iconImage.empty());
    // After exit the descriptions ask no released item.
    manager.DestroyAll();
    EXPECT_EQ(info->statusText(), "");
    EXPECT_EQ(info->tipText(), "");
    EXPECT_FALSE(registry.State(range::PluginFirst).enabled);
}

TEST_F(PluginHostTest, NoPluginsTakeNoRangeAndNoCommands) {
    CPluginManager manager(settings, Ini());
    Load(manager);
    CCommandRegistry registry;
    EXPECT_TRUE(manager.BuildCommands(registry, {}).empty());
    EXPECT_FALSE(registry.InRange(range::PluginFirst));
}

TEST_F(PluginHostTest, AtMostFiftyPluginsAreAccepted) {
    // Fifty-one files of one library, each listed under its own ProgID.
    profile::CProfile list;
    for (int i = 0; i <= CPluginManager::kMaxPlugins; ++i) {
        const std::string progId = "Many.P" + std::to_string(100 + i);
        Install("Test.Good", progId + ".so");
        list.SetString(progId, "CLSID", "{TEST-CLASS}");
        list.SetString(progId, "Path", Folder() + "/" + progId + ".so");
    }
    ASSERT_TRUE(list.Save(Ini()));
    CPluginManager manager(settings, Ini());
    Load(manager);
    EXPECT_EQ(manager.Count(), CPluginManager::kMaxPlugins);
    EXPECT_EQ(manager.Item(49)->GetFileName(), "Many.P149.so");
    CCommandRegistry registry;
    manager.BuildCommands(registry, {});
    EXPECT_EQ(registry.IdsIn(range::PluginFirst, range::PluginLast + 1).back(), range::PluginLast);
}

TEST_F(PluginHostTest, ShortcutsComeFromPluginsThroughTheKeymapAndGoBackAtExit) {
    Install("Test.Good");
    Install("Test.InitOne");
    settings.values["Test.Good.so"] = (key_flag::Virtual | key_flag::Control) | ('G' << 16);
    CKeymap keymap;
    {
        CPluginManager manager(settings, Ini());
        Load(manager);
        manager.BindKeymap(keymap);
        EXPECT_EQ(keymap.Shortcut(range::PluginFirst), Ctrl('G'));
        EXPECT_TRUE(keymap.Shortcut(range::PluginFirst + 1).IsNone());
        keymap.Assign(range::PluginFirst + 1, Alt('K'));
        manager.DestroyAll();
    }
    EXPECT_EQ(settings.values["Test.Good.so"],
              (key_flag::Virtual | key_flag::Control) | ('G' << 16));
    EXPECT_EQ(settings.values["Test.InitOne.so"],
              (key_flag::Virtual | key_flag::Alt) | ('K' << 16));
}

TEST_F(PluginHostTest, NamesThatAnswerAnObjectFallBackToTheFileName) {
    Install("Test.ObjectNames");
    CPluginManager manager(settings, Ini());
    Load(manager);
    ASSERT_EQ(manager.Count(), 1);
    const CPluginItem* item = manager.Item(0);
    EXPECT_EQ(item->GetName(), "Test.ObjectNames.so");
    EXPECT_EQ(item->GetMenuName(), "Test.ObjectNames.so");
    CCommandRegistry registry;
    manager.BuildCommands(registry, {});
    ASSERT_NE(registry.Info(range::PluginFirst), nullptr);
    EXPECT_EQ(registry.Info(range::PluginFirst)->text, "Test.ObjectNames.so");
}

TEST_F(PluginHostTest, AnItemWithoutInstanceAnswersTheDefaults) {
    CComponentRegistry components(Ini());
    PluginEnvironment environment{components, settings, Folder(), app.Abi()};
    CPluginItem item("Missing.Thing.so", environment);
    EXPECT_FALSE(item.Create());
    EXPECT_EQ(item.GetName(), "Missing.Thing.so");
    EXPECT_EQ(item.GetMenuName(), "Missing.Thing.so");
    EXPECT_EQ(item.GetDescription(), "");
    EXPECT_EQ(item.GetMenuDescription(), "");
    EXPECT_EQ(item.GetMenuIcon(), "");
    EXPECT_FALSE(item.HasInit());
    EXPECT_FALSE(item.HasBeginConfig());
    EXPECT_FALSE(item.CallShowAbout());
    item.SetEnabled(true);
    EXPECT_FALSE(item.IsEnabled());
}

} // namespace
