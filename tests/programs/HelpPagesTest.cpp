// Each program's --help, its manual page and its option table say the same:
// the text the program prints and the installed page are both the table's,
// and every option of the table is one the program knows.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "OptimiserCli.h"
#include "ProgramRun.h"
#include "app/StartupArguments.h"
#include "cli/RenderLoader.h"
#include "program/HelpPage.h"

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

ProgramInput NoDisplay() {
    ProgramInput input;
    input.unsetEnv = {"DISPLAY", "WAYLAND_DISPLAY"};
    input.setEnv = {"QT_QPA_PLATFORM=xcb"};
    return input;
}

struct Program {
    const char* path;
    const char* manPage;
    help::Page table;
    // Words in the answer to an option the program does not know.
    const char* unknownAnswer;
};

std::vector<Program> Programs() {
    return {
        {CELLSCRIBE_PATH, "Cellscribe.1", EditorHelp(), "unknown option"},
        {SLIMCODE_PATH, "Slimcode.1", slim::OptimiserHelp(), "unknown option"},
        {CELLSCRIBE_CLI_PATH, "cellscribe-cli.1", CliHelp(CliCommandsWithRenderModule()),
         "unknown command"},
    };
}

} // namespace

TEST(HelpPages, HelpIsTheTablesText) {
    for (const Program& p : Programs()) {
        const ProgramResult run = RunProgram({p.path, "--help"}, NoDisplay());
        EXPECT_EQ(run.status, 0) << p.path << run.err;
        EXPECT_EQ(run.out, help::HelpText(p.table)) << p.path;
    }
}

TEST(HelpPages, TheBuiltManualPageIsTheTablesPage) {
    for (const Program& p : Programs()) {
        const std::string built = ReadFile(std::string(DOC_PAGES_DIR "/") + p.manPage);
        ASSERT_FALSE(built.empty()) << p.manPage;
        EXPECT_EQ(built, help::ManPage(p.table)) << p.manPage;
    }
}

// The subcommand whose usage line names `flag` ("render" for "--cell-width");
// empty for a program without subcommands or a flag no usage names.
std::string SubcommandOf(const Program& p, const std::string& flag) {
    if (std::string(p.path) != CELLSCRIBE_CLI_PATH) return {};
    for (const std::string& usage : p.table.usage)
        if (usage.find(flag + " ") != std::string::npos || usage.find(flag + "]") != std::string::npos)
            return usage.substr(0, usage.find(' '));
    return {};
}

TEST(HelpPages, EveryOptionOfTheTableIsKnown) {
    for (const Program& p : Programs()) {
        ASSERT_FALSE(p.table.options.empty()) << p.path;
        for (const help::Entry& option : p.table.options) {
            const std::string flag = help::FlagOf(option.term);
            if (flag == "--help" || flag == "--version") continue; // answered above
            std::vector<std::string> argv{p.path};
            const std::string subcommand = SubcommandOf(p, flag);
            if (std::string(p.path) == CELLSCRIBE_CLI_PATH) {
                ASSERT_FALSE(subcommand.empty()) << flag << " is in no subcommand's usage";
                argv.push_back(subcommand);
            }
            argv.push_back(flag);
            const ProgramResult run = RunProgram(argv, NoDisplay());
            EXPECT_EQ(run.err.find("unknown"), std::string::npos) << p.path << " " << flag
                                                                 << ": " << run.err;
        }
        // The check can see an unknown flag.
        std::vector<std::string> argv{p.path};
        if (std::string(p.path) == CELLSCRIBE_CLI_PATH) argv.push_back("info");
        argv.push_back("--no-such-flag");
        EXPECT_NE(RunProgram(argv, NoDisplay()).err.find("unknown"), std::string::npos) << p.path;
    }
}

// Every flag a subcommand's usage names is described among the options.
TEST(HelpPages, EveryFlagOfTheUsageIsDescribed) {
    for (const Program& p : Programs()) {
        for (const std::string& usage : p.table.usage) {
            std::istringstream words(usage);
            std::string word;
            while (words >> word) {
                const std::size_t start = word.find("--");
                if (start == std::string::npos) continue;
                std::string flag = word.substr(start);
                flag = flag.substr(0, flag.find_first_of("]|"));
                if (flag.size() <= 2) continue;
                bool described = false;
                for (const help::Entry& option : p.table.options)
                    described = described || help::FlagOf(option.term) == flag;
                EXPECT_TRUE(described) << p.path << ": " << flag << " in \"" << usage << "\"";
            }
        }
    }
}
