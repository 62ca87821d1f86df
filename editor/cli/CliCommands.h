// The command-line tool's subcommands. Each is a function of its arguments
// (after the subcommand's name) and two streams, answering the exit status;
// the program looks the name up in a table, so a part that links more (the
// Qt-linked "render") adds its own entry to the table it passes to RunCli.
#pragma once

#include <ostream>
#include <string>
#include <vector>

struct CliCommand {
    const char* name;
    const char* usage; // the arguments, for the usage text
    int (*run)(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};

constexpr int kCliOk = 0;
constexpr int kCliFailed = 2;

// info, convert, export-page, export-animation.
const std::vector<CliCommand>& BuiltinCliCommands();

namespace help {
struct Page;
}
// The tool's options and the usage of each of `commands`: the source of
// --help, of the manual page and of the shell completion.
help::Page CliHelp(const std::vector<CliCommand>& commands);

// argv without the program name: the subcommand, then its arguments.
int RunCli(const std::vector<std::string>& argv, const std::vector<CliCommand>& commands,
           std::ostream& out, std::ostream& err);

int CliInfo(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int CliConvert(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int CliExportPage(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int CliExportAnimation(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
