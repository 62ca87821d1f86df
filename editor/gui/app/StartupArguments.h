// The editor's command line as far as it can be answered on the terminal,
// before any window or display exists: --help, --version, and a one-line
// error for a flag the editor does not know.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace help {
struct Page;
}

// The editor's options, the source of --help and of the manual page.
const help::Page& EditorHelp();

// Exit status to end with, or kContinueStartup when the window should open.
constexpr int kContinueStartup = -1;

// `args` excludes the program name. Known: [--home DIR | --home=DIR] [FILE],
// --help, --version, and Qt's own single-dash options (-platform NAME, ...).
int CheckStartupArguments(const std::vector<std::string>& args, std::ostream& out,
                          std::ostream& err);

// The files among `args` (without the program name), in order: what is not
// an option, an option's value or one of Qt's own options with its value.
std::vector<std::string> FileArguments(const std::vector<std::string>& args);
