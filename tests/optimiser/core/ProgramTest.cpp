// The Slimcode program itself, run as a user would from a terminal without a
// display: flags and batch runs answer there and never load the window.
#include "EscapeOptimiser.h"
#include "HtmlConverter.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct ProgramRun {
    int status = -1; // exit status, or -1 when the program did not exit by itself
    std::string out, err, loaded;
};

class Program : public TempFolderTest {
  protected:
    // Runs the program with no display and the dynamic loader's file log on.
    ProgramRun Start(const std::vector<std::string>& args, const std::string& input = "") {
        const std::string in = dir_ + "/in", out = dir_ + "/out", err = dir_ + "/err";
        std::ofstream(in, std::ios::binary) << input;
        const pid_t pid = fork();
        if (pid == 0) {
            for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
                unsetenv(v);
            setenv("LD_DEBUG", "files", 1);
            setenv("LD_DEBUG_OUTPUT", (dir_ + "/ld").c_str(), 1);
            dup2(open(in.c_str(), O_RDONLY), 0);
            dup2(open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 1);
            dup2(open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 2);
            std::vector<char*> argv{const_cast<char*>(SLIMCODE_PATH)};
            for (const std::string& a : args)
                argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            alarm(20); // kept across exec: a program waiting for a display dies
            execv(SLIMCODE_PATH, argv.data());
            _exit(127);
        }
        int wstatus = 0;
        waitpid(pid, &wstatus, 0);
        ProgramRun r;
        r.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
        r.out = Read(out);
        r.err = Read(err);
        if (DIR* d = opendir(dir_.c_str())) {
            while (dirent* e = readdir(d))
                if (std::string(e->d_name).rfind("ld.", 0) == 0)
                    r.loaded += Read(dir_ + "/" + e->d_name);
            closedir(d);
        }
        return r;
    }
};

const std::string kArt = "\x1b[0;1;31m\xa8\x80\xa8\x80   \r\n\x1b[4mA\x1b[m\x1b[43;35;45;45mX";

TEST_F(Program, AnswersOnTheTerminalWithoutAWindow) {
    std::string optimised = kArt;
    slim::OptimiseText(optimised);
    std::string plainOptimised = kArt;
    slim::OptimiseText(plainOptimised, slim::TerminalStart::Plain);
    struct Row {
        std::vector<std::string> args;
        std::string input;
        int status;
        std::string out; // expected standard output, or "" for none
        std::string errHas;
    } rows[] = {
        {{"--version"}, "", 0, "Slimcode 1.0\n", ""},
        {{"--bogus"}, "", 2, "", "unknown option --bogus"},
        {{"-"}, "", 2, "", "--optimise or --html is needed"},
        {{"--html"}, "", 2, "", "--html needs a file"},
        {{"--optimise", "-"}, kArt, 0, optimised, "优化后总长度"},
        {{"--optimise", "-", "--plain-start"}, kArt, 0, plainOptimised, "优化前总长度"},
        {{"--html", "-"}, kArt, 0, slim::ConvertToHtml(kArt), ""},
        {{"--html", "-", "--plain-start", "--font-size", "20"},
         kArt,
         0,
         slim::ConvertToHtml(kArt, 20, slim::TerminalStart::Plain),
         ""},
    };
    for (const Row& row : rows) {
        const std::string name = ::testing::PrintToString(row.args);
        const ProgramRun r = Start(row.args, row.input);
        EXPECT_EQ(r.status, row.status) << name << "\n" << r.err;
        EXPECT_TRUE(r.out == row.out) << name << "\n" << r.out;
        EXPECT_NE(r.err.find(row.errHas), std::string::npos) << name << "\n" << r.err;
        if (row.status != 0) {
            // One line, as a terminal user wants it.
            EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << name << "\n" << r.err;
        }
        ASSERT_FALSE(r.loaded.empty()) << "the loader's log is missing";
        EXPECT_EQ(r.loaded.find("libQt6"), std::string::npos) << name;
        EXPECT_EQ(r.loaded.find("SlimcodeWindow"), std::string::npos) << name;
    }
}

// The help states what the program assumes about the start of a text.
TEST_F(Program, HelpStatesTheStartState) {
    const ProgramRun r = Start({"--help"});
    EXPECT_EQ(r.status, 0);
    for (const char* part : {"usage: Slimcode", "--optimise", "--html", "--plain-start", "1;37;40",
                             "0;37;40", "--version"})
        EXPECT_NE(r.out.find(part), std::string::npos) << part;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.loaded.find("libQt6"), std::string::npos);
}

// Files in and out, the way a batch job runs it.
TEST_F(Program, OptimisesAFileIntoAFile) {
    const std::string in = dir_ + "/a.ans", out = dir_ + "/b.ans";
    std::ofstream(in, std::ios::binary) << kArt;
    const ProgramRun r = Start({"--optimise", in, "-o", out});
    std::string expected = kArt;
    slim::OptimiseText(expected);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Read(out), expected);
    EXPECT_EQ(r.out, "");
}

} // namespace
