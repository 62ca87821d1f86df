#include "WindowLoader.h"

#include "WindowEntry.h"

#include <cstdio>
#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

namespace slim {

std::string WindowModulePath() {
    char exe[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0) return kWindowModulePath;
    std::string dir(exe, static_cast<std::size_t>(n));
    dir.erase(dir.find_last_of('/') + 1);
    return dir + kWindowModulePath;
}

int RunWindow(int argc, char** argv) {
    const std::string path = WindowModulePath();
    void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        std::fprintf(stderr, "Slimcode: the window cannot start: %s\n", ::dlerror());
        return 2;
    }
    auto entry = reinterpret_cast<WindowMainFn>(::dlsym(module, kWindowEntryName));
    if (!entry) {
        std::fprintf(stderr, "Slimcode: %s has no %s\n", path.c_str(), kWindowEntryName);
        return 2;
    }
    // The module stays loaded until exit: Qt's globals are torn down then.
    return entry(argc, argv);
}

} // namespace slim
