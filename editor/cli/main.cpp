#include <iostream>

#include "cli/CliCommands.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return RunCli(args, BuiltinCliCommands(), std::cout, std::cerr);
}
