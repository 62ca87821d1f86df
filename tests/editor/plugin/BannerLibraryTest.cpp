// Cellplug.Banner.so as the host sees it: registration, creation by its
// ProgID, and the answers of its eight members.
#include <gtest/gtest.h>

#include "../../common/ScratchFiles.h"
#include "dispatch/Call.h"
#include "plugin/ComponentRegistry.h"
#include "plugin/SharedLibrary.h"
#include "profile/Profile.h"

namespace {

const std::string kLibrary = std::string(CELLSCRIBE_BINARY_DIR) + "/plugin/Cellplug.Banner.so";

class BannerLibraryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(components.RegisterServer(kLibrary));
        banner = components.Create("Cellplug.Banner");
        ASSERT_TRUE(banner);
    }
    std::string Text(const char* member) {
        const auto r = dispatch::GetProperty(banner.Get(), member);
        EXPECT_TRUE(r.Ok()) << member;
        EXPECT_EQ(r.value.Type(), CP_VT_STRING) << member;
        return r.value.ToString();
    }

    TempDir home{"banner"};
    CComponentRegistry components{home / "Components.ini"};
    dispatch::CObjectRef banner;
};

TEST_F(BannerLibraryTest, RegistersItsProgIdWithItsOwnPath) {
    profile::CProfile list;
    ASSERT_TRUE(list.Load(components.IniPath()));
    const std::string path = list.GetString("Cellplug.Banner", "Path");
    EXPECT_EQ(path.substr(path.rfind('/')), "/Cellplug.Banner.so");
    EXPECT_EQ(path[0], '/');
    EXPECT_FALSE(list.GetString("Cellplug.Banner", "CLSID").empty());
}

TEST_F(BannerLibraryTest, AnswersTheTextMembers) {
    EXPECT_EQ(Text("Name"), "艺术字插件");
    EXPECT_EQ(Text("Description"), "艺术字编辑器");
    EXPECT_EQ(Text("MenuName"), "艺术字编辑器");
    EXPECT_EQ(Text("MenuDescription"), "艺术字编辑器");
    // Names are looked up without regard to case.
    EXPECT_EQ(Text("menuname"), "艺术字编辑器");
}

TEST_F(BannerLibraryTest, InitIsTrueWithOrWithoutAnApplication) {
    for (const auto& args : {std::vector<dispatch::CVariant>{dispatch::CVariant()},
                             std::vector<dispatch::CVariant>{dispatch::CVariant(banner.Get())}}) {
        const auto r = dispatch::CallMethod(banner.Get(), "Init", args);
        ASSERT_TRUE(r.Ok());
        EXPECT_EQ(r.value.Type(), CP_VT_BOOL);
        EXPECT_TRUE(r.value.ToBool());
    }
}

TEST_F(BannerLibraryTest, MenuIconIsAPictureOfPngBytes) {
    const auto icon = dispatch::GetProperty(banner.Get(), "MenuIcon");
    ASSERT_TRUE(icon.Ok());
    ASSERT_NE(icon.value.Object(), nullptr);
    const auto data = dispatch::GetProperty(icon.value.Object(), CP_PICTURE_DATA);
    ASSERT_TRUE(data.Ok());
    ASSERT_EQ(data.value.Type(), CP_VT_BYTES);
    const std::string bytes(data.value.Raw().u.s.data, data.value.Raw().u.s.len);
    EXPECT_EQ(bytes.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
}

TEST_F(BannerLibraryTest, HasExactlyThePluginMembersAndNoConfiguration) {
    for (const char* name : {"Name", "Description", "MenuName", "MenuIcon", "MenuDescription",
                             "Init", "ShowAbout", "OnMenu"})
        EXPECT_NE(dispatch::IdOfName(banner.Get(), name), CP_DISPID_UNKNOWN) << name;
    for (const char* name : {"BeginConfig", "SaveConfig", "CancelConfig", "Window"})
        EXPECT_EQ(dispatch::IdOfName(banner.Get(), name), CP_DISPID_UNKNOWN) << name;
}

TEST_F(BannerLibraryTest, WindowsNeedAnApplicationAndFailWithoutOne) {
    // This program has no QApplication: the calls fail instead of crashing.
    EXPECT_FALSE(dispatch::CallMethod(banner.Get(), "OnMenu").Ok());
    EXPECT_FALSE(dispatch::CallMethod(banner.Get(), "ShowAbout").Ok());
}

TEST(BannerLibraryExports, UnloadsOnlyWithoutLiveObjectsAndKnowsOnlyItsClass) {
    CSharedLibrary library;
    ASSERT_TRUE(library.Open(kLibrary));
    auto* create = reinterpret_cast<cp_get_class_object_fn>(library.Symbol("DllGetClassObject"));
    auto* canUnload = reinterpret_cast<cp_can_unload_now_fn>(library.Symbol("DllCanUnloadNow"));
    ASSERT_TRUE(create && canUnload);
    ASSERT_NE(library.Symbol("DllUnregisterServer"), nullptr);
    cp_object* object = reinterpret_cast<cp_object*>(1);
    EXPECT_EQ(create("{00000000-0000-0000-0000-000000000000}", &object), CP_E_NOINTERFACE);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(canUnload(), CP_OK);
}

} // namespace
