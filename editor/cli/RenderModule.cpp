// lib/CellscribeRender.so: "render" and everything it needs (Qt Gui, fonts,
// zlib), loaded by cellscribe-cli only when that subcommand runs.
#include <iostream>
#include <string>
#include <vector>

#include "cli/AnimationFileCommand.h"
#include "cli/RenderCommand.h"
#include "cli/RenderEntry.h"
#include "program/GuardedMain.h"
#include "workers/Workers.h"

namespace {

using CommandFn = int (*)(const std::vector<std::string>&, std::ostream&, std::ostream&);

int RunInModule(int argc, const char* const* argv, CommandFn command) {
    // The module holds its own copy of the allowance: a batch run, like the program.
    workers::Allow(0);
    return program::RunGuarded("cellscribe-cli", [&] {
        const std::vector<std::string> args(argv, argv + argc);
        const int status = command(args, std::cout, std::cerr);
        std::cout.flush();
        return status;
    });
}

} // namespace

extern "C" __attribute__((visibility("default"))) int CellscribeRenderMain(int argc,
                                                                           const char* const* argv) {
    return RunInModule(argc, argv, CliRender);
}

extern "C" __attribute__((visibility("default"))) int
CellscribeAnimationFileMain(int argc, const char* const* argv) {
    return RunInModule(argc, argv, CliExportAnimationFile);
}
