// lib/CellscribeRender.so: "render" and everything it needs (Qt Gui, fonts,
// zlib), loaded by cellscribe-cli only when that subcommand runs.
#include <iostream>
#include <string>
#include <vector>

#include "cli/RenderCommand.h"
#include "cli/RenderEntry.h"
#include "program/GuardedMain.h"
#include "workers/Workers.h"

extern "C" __attribute__((visibility("default"))) int CellscribeRenderMain(int argc,
                                                                           const char* const* argv) {
    // The module holds its own copy of the allowance: a batch run, like the program.
    workers::Allow(0);
    return program::RunGuarded("cellscribe-cli", [&] {
        const std::vector<std::string> args(argv, argv + argc);
        const int status = CliRender(args, std::cout, std::cerr);
        std::cout.flush();
        return status;
    });
}
