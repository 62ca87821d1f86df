// Where the banner plug-in finds its fonts: beside the library in a build
// tree or a user's plug-in folder, in the shared data folder when installed.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "LibraryPath.h"

namespace {

std::set<std::string> g_dirs;
bool IsDir(const std::string& path) {
    return g_dirs.count(path) > 0;
}

TEST(BannerFontFolder, BesideTheLibraryElseTheInstalledData) {
    struct Case {
        const char* name;
        std::set<std::string> dirs;
        const char* library;
        const char* fonts;
    } const cases[] = {
        {"build tree", {"/src/build/plugin/fonts"}, "/src/build/plugin/Cellplug.Banner.so",
         "/src/build/plugin/fonts"},
        {"installed", {"/usr/share/cellscribe/plugin/fonts"},
         "/usr/lib/cellscribe/plugin/Cellplug.Banner.so", "/usr/share/cellscribe/plugin/fonts"},
        {"installed with fonts beside it as well",
         {"/usr/lib/cellscribe/plugin/fonts", "/usr/share/cellscribe/plugin/fonts"},
         "/usr/lib/cellscribe/plugin/Cellplug.Banner.so", "/usr/lib/cellscribe/plugin/fonts"},
        {"a user's copy without fonts: the folder beside it, made when asked",
         {"/usr/share/cellscribe/plugin/fonts"}, "/home/u/.config/cellscribe/plugin/Cellplug.Banner.so",
         "/home/u/.config/cellscribe/plugin/fonts"},
        {"installed without the data folder", {}, "/opt/x/lib/cellscribe/plugin/Cellplug.Banner.so",
         "/opt/x/lib/cellscribe/plugin/fonts"},
    };
    for (const Case& c : cases) {
        g_dirs = c.dirs;
        EXPECT_EQ(banner_plugin::FontFolderBeside(c.library, &IsDir), c.fonts) << c.name;
    }
}

} // namespace
