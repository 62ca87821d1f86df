#include "folders/ProgramFolders.h"

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace folders {

namespace fs = std::filesystem;

namespace {

std::string Join(const std::string& folder, const std::string& relative) {
    if (relative.empty()) return folder;
    if (folder == "/") return "/" + relative;
    return folder + "/" + relative;
}

std::string Parent(const std::string& path) {
    const std::string clean = Clean(path);
    const std::size_t slash = clean.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return clean.substr(0, slash);
}

std::string BaseName(const std::string& path) {
    const std::string clean = Clean(path);
    const std::size_t slash = clean.rfind('/');
    return slash == std::string::npos ? clean : clean.substr(slash + 1);
}

std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string Absolute(const std::string& path) {
    if (path.empty()) return path;
    std::error_code ec;
    const fs::path absolute = fs::absolute(path, ec);
    return Clean(ec ? path : absolute.string());
}

} // namespace

std::string Clean(const std::string& path) {
    if (path.empty()) return path;
    std::string clean = fs::path(path).lexically_normal().string();
    while (clean.size() > 1 && clean.back() == '/')
        clean.pop_back();
    return clean;
}

Probe SystemProbe() {
    Probe probe;
    probe.isDirectory = [](const std::string& path) {
        std::error_code ec;
        return fs::is_directory(path, ec);
    };
    // Permission bits do not tell about read-only mounts: only a file that
    // can be made says the folder is writable.
    probe.canWriteIn = [](const std::string& path) {
        std::error_code ec;
        if (!fs::is_directory(path, ec)) return false;
        std::string name = Join(path, ".cellscribe-write-test-XXXXXX");
        const int fd = ::mkstemp(name.data());
        if (fd < 0) return false;
        ::close(fd);
        ::unlink(name.c_str());
        return true;
    };
    probe.exists = [](const std::string& path) {
        std::error_code ec;
        return fs::exists(path, ec);
    };
    return probe;
}

bool IsInstalledLayout(const std::string& executableDir, const Probe& probe) {
    if (executableDir.empty() || BaseName(executableDir) != "bin") return false;
    return probe.isDirectory(Join(Parent(executableDir), std::string("share/") + kSuiteName));
}

Folders Resolve(const Inputs& inputs, const Probe& probe) {
    Folders result;
    const std::string exe = Clean(inputs.executableDir);
    result.installed = IsInstalledLayout(exe, probe);
    if (result.installed) {
        const std::string prefix = Parent(exe);
        result.programData = Join(prefix, std::string("share/") + kSuiteName);
        result.programLibrary = Join(prefix, std::string("lib/") + kSuiteName);
    } else {
        result.programData = result.programLibrary = exe;
    }

    if (!inputs.homeOption.empty()) {
        result.user = Clean(inputs.homeOption);
    } else if (!inputs.homeVariable.empty()) {
        result.user = Clean(inputs.homeVariable);
    } else if (!result.installed && !exe.empty() && probe.canWriteIn(exe)) {
        // A build tree keeps its settings beside the programs, as it always did.
        result.user = exe;
    } else if (!inputs.xdgConfigHome.empty() && inputs.xdgConfigHome[0] == '/') {
        result.user = Join(Clean(inputs.xdgConfigHome), kSuiteName);
    } else {
        result.user = Join(Clean(inputs.userHomeDir.empty() ? "/" : inputs.userHomeDir),
                           std::string(".config/") + kSuiteName);
    }
    return result;
}

std::string Lookup(const Folders& folders, const std::string& relative, Kind kind,
                   const Probe& probe) {
    const std::string own = Join(folders.user, relative);
    if (probe.exists(own)) return own;
    return Join(folders.Program(kind), relative);
}

std::string SaveTarget(const Folders& folders, const std::string& relative) {
    return Join(folders.user, relative);
}

std::vector<std::string> SearchFolders(const Folders& folders, const std::string& relative,
                                       Kind kind) {
    std::vector<std::string> list{Join(folders.user, relative)};
    const std::string program = Join(folders.Program(kind), relative);
    if (program != list.front()) list.push_back(program);
    return list;
}

std::string RunningExecutableDir() {
    char exe[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0) return {};
    return Parent(std::string(exe, static_cast<std::size_t>(n)));
}

Inputs CurrentInputs(const std::string& homeOption) {
    Inputs inputs;
    inputs.homeOption = Absolute(homeOption);
    inputs.homeVariable = Absolute(Variable("CELLSCRIBE_HOME"));
    inputs.executableDir = RunningExecutableDir();
    inputs.xdgConfigHome = Variable("XDG_CONFIG_HOME");
    inputs.userHomeDir = Variable("HOME");
    return inputs;
}

} // namespace folders
