#include "cli/RenderLoader.h"

#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

#include "cli/RenderEntry.h"
#include "cli/RenderUsage.h"

std::string CliRenderModulePath() {
    char exe[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0) return cli_render::kModulePath;
    std::string dir(exe, static_cast<std::size_t>(n));
    dir.erase(dir.find_last_of('/') + 1);
    return dir + cli_render::kModulePath;
}

int CliRenderFromModule(const std::vector<std::string>& args, std::ostream& out,
                        std::ostream& err) {
    const std::string path = CliRenderModulePath();
    void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        const char* why = ::dlerror();
        err << "cellscribe-cli: render cannot start: " << (why ? why : path.c_str()) << "\n";
        return kCliFailed;
    }
    auto entry = reinterpret_cast<cli_render::RenderMainFn>(::dlsym(module, cli_render::kEntryName));
    if (!entry) {
        err << "cellscribe-cli: render cannot start: " << path << " has no "
            << cli_render::kEntryName << "\n";
        return kCliFailed;
    }
    std::vector<const char*> argv;
    for (const std::string& a : args)
        argv.push_back(a.c_str());
    argv.push_back(nullptr);
    // What render prints goes to the process's own streams; flushed first so
    // the order on a terminal stays the order of the run.
    out.flush();
    err.flush();
    // The module stays loaded until exit: Qt's globals are torn down then.
    return entry(static_cast<int>(args.size()), argv.data());
}

const std::vector<CliCommand>& CliCommandsWithRenderModule() {
    static const std::vector<CliCommand> commands = [] {
        std::vector<CliCommand> all = BuiltinCliCommands();
        all.push_back({"render", kRenderUsage, CliRenderFromModule});
        return all;
    }();
    return commands;
}
