// Slimcode: with --optimise or --html a batch run on the Qt-free core; with no
// argument or one file, the window, whose module is loaded only then.
#include "OptimiserCli.h"
#include "WindowLoader.h"
#include "program/GuardedMain.h"
#include "workers/Workers.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (slim::WantsWindow(args))
        return program::RunGuarded("Slimcode", [&] { return slim::RunWindow(argc, argv); });
    std::ios::sync_with_stdio(false);
    // No window to keep answering: a large page is converted by a few threads.
    workers::Allow(0);
    const int status = program::RunGuarded(
        "Slimcode", [&] { return slim::RunCli(args, std::cin, std::cout, std::cerr); });
    return program::FinishStandardOutput("Slimcode", status);
}
