// The folder rules: which folder is the program's and which the user's, where
// a file is read from and where it is saved.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <unistd.h>

#include "folders/ProgramFolders.h"

namespace {

using folders::Folders;
using folders::Inputs;
using folders::Kind;

// A file system of named folders and files, some folders writable.
struct FakeDisk {
    std::set<std::string> dirs, writable, files;
    folders::Probe Probe() const {
        folders::Probe p;
        p.isDirectory = [this](const std::string& path) { return dirs.count(path) > 0; };
        p.canWriteIn = [this](const std::string& path) { return writable.count(path) > 0; };
        p.exists = [this](const std::string& path) {
            return files.count(path) > 0 || dirs.count(path) > 0;
        };
        return p;
    }
};

struct FolderCase {
    const char* name;
    Inputs inputs;
    bool buildTreeWritable;
    bool installedTree; // /usr/share/cellscribe exists
    bool installed;
    const char* programData;
    const char* programLibrary;
    const char* user;
};

TEST(ProgramFolders, ResolveTable) {
    const FolderCase cases[] = {
        {"build tree, writable", {"", "", "/src/build", "", "/home/u"}, true, false, false,
         "/src/build", "/src/build", "/src/build"},
        {"build tree, read-only: the configuration folder",
         {"", "", "/src/build", "", "/home/u"}, false, false, false, "/src/build", "/src/build",
         "/home/u/.config/cellscribe"},
        {"build tree, read-only, XDG_CONFIG_HOME set",
         {"", "", "/src/build", "/xdg", "/home/u"}, false, false, false, "/src/build",
         "/src/build", "/xdg/cellscribe"},
        {"a relative XDG_CONFIG_HOME is ignored", {"", "", "/src/build", "rel", "/home/u"}, false,
         false, false, "/src/build", "/src/build", "/home/u/.config/cellscribe"},
        {"--home over a writable build tree", {"/h/mine/", "", "/src/build", "", "/home/u"}, true,
         false, false, "/src/build", "/src/build", "/h/mine"},
        {"the variable over a writable build tree", {"", "/env/home", "/src/build", "", "/home/u"},
         true, false, false, "/src/build", "/src/build", "/env/home"},
        {"--home over the variable", {"/h/mine", "/env/home", "/src/build", "", "/home/u"}, true,
         false, false, "/src/build", "/src/build", "/h/mine"},
        {"installed: share and lib, user in the configuration folder",
         {"", "", "/usr/bin", "", "/home/u"}, true, true, true, "/usr/share/cellscribe",
         "/usr/lib/cellscribe", "/home/u/.config/cellscribe"},
        {"installed, XDG_CONFIG_HOME set", {"", "", "/usr/bin", "/cfg", "/home/u"}, true, true,
         true, "/usr/share/cellscribe", "/usr/lib/cellscribe", "/cfg/cellscribe"},
        {"installed with --home", {"/h/mine", "", "/usr/bin", "", "/home/u"}, false, true, true,
         "/usr/share/cellscribe", "/usr/lib/cellscribe", "/h/mine"},
        {"installed with the variable", {"", "/env/home", "/usr/bin", "", "/home/u"}, false, true,
         true, "/usr/share/cellscribe", "/usr/lib/cellscribe", "/env/home"},
        {"a bin folder without share/cellscribe is a build tree",
         {"", "", "/usr/bin", "", "/home/u"}, false, false, false, "/usr/bin", "/usr/bin",
         "/home/u/.config/cellscribe"},
        {"no HOME at all", {"", "", "/src/build", "", ""}, false, false, false, "/src/build",
         "/src/build", "/.config/cellscribe"},
    };
    for (const FolderCase& c : cases) {
        FakeDisk disk;
        disk.dirs = {"/src/build", "/usr/bin"};
        if (c.buildTreeWritable) disk.writable = {"/src/build", "/usr/bin"};
        if (c.installedTree) disk.dirs.insert("/usr/share/cellscribe");
        const Folders f = folders::Resolve(c.inputs, disk.Probe());
        EXPECT_EQ(f.installed, c.installed) << c.name;
        EXPECT_EQ(f.programData, c.programData) << c.name;
        EXPECT_EQ(f.programLibrary, c.programLibrary) << c.name;
        EXPECT_EQ(f.user, c.user) << c.name;
    }
}

// Each file a program reads: the user's copy first, then the shipped one;
// each save: the user's folder, whether or not the user had a copy.
TEST(ProgramFolders, LookupsFallBackAndSavesGoToTheUser) {
    Folders f;
    f.installed = true;
    f.programData = "/usr/share/cellscribe";
    f.programLibrary = "/usr/lib/cellscribe";
    f.user = "/home/u/.config/cellscribe";
    struct Case {
        const char* relative;
        Kind kind;
        bool userHasCopy;
        const char* read;
    } const cases[] = {
        {"CharSet.ini", Kind::Data, false, "/usr/share/cellscribe/CharSet.ini"},
        {"CharSet.ini", Kind::Data, true, "/home/u/.config/cellscribe/CharSet.ini"},
        {"language/ceeng.ini", Kind::Data, false, "/usr/share/cellscribe/language/ceeng.ini"},
        {"language/ceeng.ini", Kind::Data, true, "/home/u/.config/cellscribe/language/ceeng.ini"},
        {"AutoRun.js", Kind::Data, false, "/usr/share/cellscribe/AutoRun.js"},
        {"AutoRun.js", Kind::Data, true, "/home/u/.config/cellscribe/AutoRun.js"},
        {"plugin/Cellplug.Banner.so", Kind::Library, false,
         "/usr/lib/cellscribe/plugin/Cellplug.Banner.so"},
        {"plugin/Cellplug.Banner.so", Kind::Library, true,
         "/home/u/.config/cellscribe/plugin/Cellplug.Banner.so"},
    };
    for (const Case& c : cases) {
        FakeDisk disk;
        if (c.userHasCopy) disk.files.insert(f.user + "/" + c.relative);
        EXPECT_EQ(folders::Lookup(f, c.relative, c.kind, disk.Probe()), c.read) << c.relative;
        EXPECT_EQ(folders::SaveTarget(f, c.relative), f.user + "/" + c.relative) << c.relative;
    }
    for (const char* saved : {"Cellscribe.ini", "Components.ini", "clipboard.tmp"})
        EXPECT_EQ(folders::SaveTarget(f, saved), f.user + "/" + saved);
}

TEST(ProgramFolders, ListingsReadTheUsersFolderFirst) {
    Folders f{true, "/usr/share/cellscribe", "/usr/lib/cellscribe", "/cfg/cellscribe"};
    EXPECT_EQ(folders::SearchFolders(f, "Script", Kind::Data),
              (std::vector<std::string>{"/cfg/cellscribe/Script", "/usr/share/cellscribe/Script"}));
    EXPECT_EQ(folders::SearchFolders(f, "plugin", Kind::Library),
              (std::vector<std::string>{"/cfg/cellscribe/plugin", "/usr/lib/cellscribe/plugin"}));
    // A build tree used as both folders is listed once.
    Folders same{false, "/src/build", "/src/build", "/src/build"};
    EXPECT_EQ(folders::SearchFolders(same, "plugin", Kind::Library),
              (std::vector<std::string>{"/src/build/plugin"}));
}

TEST(ProgramFolders, CleanPaths) {
    EXPECT_EQ(folders::Clean("/a/b/"), "/a/b");
    EXPECT_EQ(folders::Clean("/a/./b/../c//"), "/a/c");
    EXPECT_EQ(folders::Clean("/"), "/");
    EXPECT_EQ(folders::Clean(""), "");
}

// The real probe on real folders: a folder made read-only is not writable
// (unless the tests run as root, who may write anyway).
TEST(ProgramFolders, SystemProbeOnRealFolders) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("folders-test-" + std::to_string(::getpid()));
    fs::create_directories(root / "share/cellscribe");
    fs::create_directories(root / "bin");
    const folders::Probe probe = folders::SystemProbe();
    EXPECT_TRUE(folders::IsInstalledLayout((root / "bin").string(), probe));
    EXPECT_FALSE(folders::IsInstalledLayout(root.string(), probe));
    EXPECT_TRUE(probe.canWriteIn((root / "bin").string()));
    EXPECT_FALSE(probe.canWriteIn((root / "missing").string()));
    // Nothing is left behind by the write test.
    EXPECT_TRUE(fs::is_empty(root / "bin"));
    { std::ofstream(root / "bin/file") << "x"; }
    EXPECT_TRUE(probe.exists((root / "bin/file").string()));
    EXPECT_FALSE(probe.isDirectory((root / "bin/file").string()));
    fs::remove_all(root);
}

} // namespace
