// Writes the manual pages of the three programs and the shell completion of
// cellscribe-cli from the same tables the programs answer --help from.
// Usage: make-user-docs OUTPUT_FOLDER
#include <fstream>
#include <iostream>
#include <string>

#include "BashCompletion.h"
#include "OptimiserCli.h"
#include "app/StartupArguments.h"
#include "cli/RenderLoader.h"
#include "program/HelpPage.h"

namespace {

bool Write(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) std::cerr << "make-user-docs: cannot write " << path << "\n";
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make-user-docs OUTPUT_FOLDER\n";
        return 2;
    }
    const std::string folder = argv[1];
    const auto& commands = CliCommandsWithRenderModule();
    bool ok = Write(folder + "/Cellscribe.1", help::ManPage(EditorHelp()));
    ok = Write(folder + "/Slimcode.1", help::ManPage(slim::OptimiserHelp())) && ok;
    ok = Write(folder + "/cellscribe-cli.1", help::ManPage(CliHelp(commands))) && ok;
    ok = Write(folder + "/cellscribe-cli.bash", userdocs::BashCompletion("cellscribe-cli", commands)) &&
         ok;
    return ok ? 0 : 2;
}
