// Where the programs' files live. Two folders, each with one job:
//  - the program's folder holds what ships (language files, the shipped
//    character sets, example scripts, plug-ins and their fonts) and is only
//    read;
//  - the user's folder holds what the user changes (settings, the component
//    list, the clipboard file, the user's own character sets, scripts and
//    plug-ins); every save goes there.
// A lookup takes the user's copy first, then the program's. The rules need
// no window and no file system of their own: the caller hands in what it
// found, so every case can be tested as a table.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace folders {

// The name of the program's folder under PREFIX/share and PREFIX/lib, and of
// the user's folder under the configuration folder.
inline constexpr const char* kSuiteName = "cellscribe";

// What the rules look at. Paths are absolute; empty means not given.
struct Inputs {
    std::string homeOption;    // --home DIR
    std::string homeVariable;  // $CELLSCRIBE_HOME
    std::string executableDir; // the running program's folder
    std::string xdgConfigHome; // $XDG_CONFIG_HOME
    std::string userHomeDir;   // $HOME
};

// The questions asked of the file system.
struct Probe {
    std::function<bool(const std::string&)> isDirectory;
    std::function<bool(const std::string&)> canWriteIn;
    std::function<bool(const std::string&)> exists;
};

// A probe on the real file system.
Probe SystemProbe();

// What a file belongs to: data files live under share/, libraries
// (plug-ins, window modules) under lib/ when installed.
enum class Kind { Data, Library };

struct Folders {
    bool installed = false;
    std::string programData;    // language/, CharSet.ini, Script/, fonts
    std::string programLibrary; // plugin/, window modules
    std::string user;

    const std::string& Program(Kind kind) const {
        return kind == Kind::Library ? programLibrary : programData;
    }
};

// An installation is PREFIX/bin/<program> beside PREFIX/share/cellscribe.
bool IsInstalledLayout(const std::string& executableDir, const Probe& probe);

// The user's folder: --home, else $CELLSCRIBE_HOME, else the build tree's
// folder when it is writable and not installed, else
// $XDG_CONFIG_HOME/cellscribe (an absolute $XDG_CONFIG_HOME only), else
// $HOME/.config/cellscribe.
Folders Resolve(const Inputs& inputs, const Probe& probe);

// Where `relative` ("CharSet.ini", "language/ceeng.ini") is read from: the
// user's copy when it exists, else the program's (which may not exist).
std::string Lookup(const Folders& folders, const std::string& relative, Kind kind,
                   const Probe& probe);
// Where `relative` is saved: always in the user's folder.
std::string SaveTarget(const Folders& folders, const std::string& relative);
// The folders a listing of `relative` ("Script", "plugin") reads, the user's
// first; one entry when both are the same folder.
std::vector<std::string> SearchFolders(const Folders& folders, const std::string& relative,
                                       Kind kind);

// `path` without trailing slashes, "." and ".." resolved lexically; "/" stays.
std::string Clean(const std::string& path);
// The folder of the running program (from /proc/self/exe); empty when unknown.
std::string RunningExecutableDir();
// The environment part of Inputs (everything but the --home option), with
// `homeOption` made absolute against the working folder.
Inputs CurrentInputs(const std::string& homeOption);

} // namespace folders
