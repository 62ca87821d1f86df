// Batch use without a window:
//   Slimcode --optimise IN [-o OUT] [--plain-start]
//   Slimcode --html IN [-o OUT] [--font-size N] [--plain-start]
//   Slimcode --help | --version
// IN may be "-" for standard input; without -o the result goes to standard output.
#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace help {
struct Page;
}

namespace slim {

// The program's options, the source of --help and of the manual page.
const help::Page& OptimiserHelp();

enum CliStatus : int {
    kCliOk = 0,
    kCliUsage = 2,      // bad arguments, one line on stderr
    kCliCannotRead = 2, // "不能读取文件"
    kCliCannotSave = 3, // "不能保存文件"
};

// True when the arguments ask for the window: none at all, or files only
// (the first is opened), perhaps with --plain-start. Everything else, flags and mistakes included,
// is answered on the terminal, so main() decides this before anything of the window is loaded.
bool WantsWindow(const std::vector<std::string>& args);

// What RunCli says of the arguments before it reads or writes anything: the
// problem, or empty when they are good.
std::string CheckCliArguments(const std::vector<std::string>& args);

// args excludes the program name. Messages go to `err` in UTF-8.
int RunCli(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
           std::ostream& err);

} // namespace slim
