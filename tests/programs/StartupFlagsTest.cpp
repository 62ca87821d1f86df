// The editor's flags answered on the terminal, with no display to open a
// window on: a run that tried would fail to connect and abort.
#include <gtest/gtest.h>

#include "ProgramRun.h"

#ifdef CELLSCRIBE_PATH
namespace {

ProgramInput NoDisplay() {
    ProgramInput input;
    input.unsetEnv = {"DISPLAY", "WAYLAND_DISPLAY"};
    input.setEnv = {"QT_QPA_PLATFORM=xcb"};
    return input;
}

} // namespace

TEST(StartupFlags, HelpAndVersionAnswerWithoutADisplay) {
    const ProgramResult help = RunProgram({CELLSCRIBE_PATH, "--help"}, NoDisplay());
    EXPECT_TRUE(help.exited);
    EXPECT_EQ(help.status, 0) << help.err;
    EXPECT_EQ(help.out.rfind("usage: Cellscribe [--home DIR] [FILE...]\n", 0), 0u) << help.out;
    EXPECT_EQ(help.err, "");

    const ProgramResult version = RunProgram({CELLSCRIBE_PATH, "--version"}, NoDisplay());
    EXPECT_EQ(version.status, 0) << version.err;
    EXPECT_EQ(version.out, "Cellscribe 3.0\n");
    EXPECT_EQ(version.err, "");
}

TEST(StartupFlags, UnknownFlagsGiveOneLineAndExitTwo) {
    struct Row {
        std::vector<std::string> args;
        std::string line;
    } rows[] = {
        {{"--frobnicate"}, "Cellscribe: unknown option \"--frobnicate\"; try Cellscribe --help\n"},
        {{"--home"}, "Cellscribe: --home needs a folder; try Cellscribe --help\n"},
        {{"--home", "/tmp", "file.ans", "--verison"},
         "Cellscribe: unknown option \"--verison\"; try Cellscribe --help\n"},
    };
    for (const Row& r : rows) {
        std::vector<std::string> argv = {CELLSCRIBE_PATH};
        argv.insert(argv.end(), r.args.begin(), r.args.end());
        const ProgramResult run = RunProgram(argv, NoDisplay());
        EXPECT_TRUE(run.exited) << r.line;
        EXPECT_EQ(run.status, 2) << r.line;
        EXPECT_EQ(run.err, r.line);
        EXPECT_EQ(run.out, "");
    }
}

TEST(StartupFlags, WithoutAFlagTheWindowIsWhatItNeeds) {
    // Not a flag: the editor goes on to open its window and, with no
    // display, fails in Qt's own way rather than answering as --help does.
    const ProgramResult run = RunProgram({CELLSCRIBE_PATH, "--home", "/tmp"}, NoDisplay());
    EXPECT_NE(run.status, 0);
    EXPECT_EQ(run.out, "");
}
#endif
