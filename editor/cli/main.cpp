#include <iostream>

#include "cli/CliCommands.h"
#include "program/GuardedMain.h"
#ifdef CELLSCRIBE_CLI_RENDER
#include "cli/RenderCommand.h"
#endif

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const int status = program::RunGuarded("cellscribe-cli", [&] {
#ifdef CELLSCRIBE_CLI_RENDER
        return RunCli(args, CliCommandsWithRender(), std::cout, std::cerr);
#else
        return RunCli(args, BuiltinCliCommands(), std::cout, std::cerr);
#endif
    });
    return program::FinishStandardOutput("cellscribe-cli", status);
}
