#include "WindowLoader.h"

#include "WindowEntry.h"

#include "folders/ProgramFolders.h"

#include <cstdio>
#include <dlfcn.h>

namespace slim {

std::string WindowModulePath() {
    const std::string dir = folders::RunningExecutableDir();
    if (dir.empty()) return kWindowModulePath;
    // Installed, the module lies with the suite's other libraries in
    // PREFIX/lib/cellscribe; in a build tree in lib/ beside the program.
    if (folders::IsInstalledLayout(dir, folders::SystemProbe()))
        return folders::Resolve(folders::Inputs{{}, {}, dir, {}, {}}, folders::SystemProbe())
                   .programLibrary +
               "/" + kInstalledWindowModule;
    return dir + "/" + kWindowModulePath;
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
