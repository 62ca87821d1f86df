#include "cli/RenderLoader.h"

#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

#include "cli/RenderEntry.h"
#include "cli/RenderUsage.h"
#include "folders/ProgramFolders.h"

std::string CliRenderModulePath() {
    const std::string dir = folders::RunningExecutableDir();
    if (dir.empty()) return cli_render::kModulePath;
    // Installed, the module lies with the suite's other libraries in
    // PREFIX/lib/cellscribe; in a build tree in lib/ beside the program.
    if (folders::IsInstalledLayout(dir, folders::SystemProbe()))
        return folders::Resolve(folders::Inputs{{}, {}, dir, {}, {}}, folders::SystemProbe())
                   .programLibrary +
               "/" + cli_render::kInstalledModule;
    return dir + "/" + cli_render::kModulePath;
}

namespace {

// Loads the module and runs its entry `entryName`.
int RunModuleEntry(const char* entryName, const std::vector<std::string>& args, std::ostream& out,
                   std::ostream& err) {
    const std::string path = CliRenderModulePath();
    void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        const char* why = ::dlerror();
        err << "cellscribe-cli: render cannot start: " << (why ? why : path.c_str()) << "\n";
        return kCliFailed;
    }
    auto entry = reinterpret_cast<cli_render::RenderMainFn>(::dlsym(module, entryName));
    if (!entry) {
        err << "cellscribe-cli: render cannot start: " << path << " has no " << entryName << "\n";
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

// "export-animation": the board text here; the cast and the pictures (they
// paint with the render floor) in the module.
int ExportAnimationMaybeFromModule(const std::vector<std::string>& args, std::ostream& out,
                                   std::ostream& err) {
    for (const std::string& a : args)
        if (a == "--format" || a == "--progress")
            return RunModuleEntry(cli_render::kAnimationEntryName, args, out, err);
    return CliExportAnimation(args, out, err);
}

} // namespace

int CliRenderFromModule(const std::vector<std::string>& args, std::ostream& out,
                        std::ostream& err) {
    return RunModuleEntry(cli_render::kEntryName, args, out, err);
}

const std::vector<CliCommand>& CliCommandsWithRenderModule() {
    static const std::vector<CliCommand> commands = [] {
        std::vector<CliCommand> all = BuiltinCliCommands();
        for (CliCommand& c : all)
            if (std::string(c.name) == "export-animation")
                c = {"export-animation", kExportAnimationFileUsage, ExportAnimationMaybeFromModule};
        all.push_back({"render", kRenderUsage, CliRenderFromModule});
        return all;
    }();
    return commands;
}
