#include <iostream>

#include "cli/CliCommands.h"
#include "program/GuardedMain.h"
#include "cli/RenderLoader.h"
#include "workers/Workers.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // No window to keep answering: large files are read and written by a few threads.
    workers::Allow(0);
    const int status = program::RunGuarded("cellscribe-cli", [&] {
        return RunCli(args, CliCommandsWithRenderModule(), std::cout, std::cerr);
    });
    return program::FinishStandardOutput("cellscribe-cli", status);
}
