#include <iostream>

#include "cli/CliCommands.h"
#include "cli/RenderCommand.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return RunCli(args, CliCommandsWithRender(), std::cout, std::cerr);
}
