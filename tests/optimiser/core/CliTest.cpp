#include "EscapeOptimiser.h"
#include "HtmlConverter.h"
#include "OptimiserCli.h"

#include "../BoardText.h"
#include "../../common/AllowedWorkers.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct CliRun {
    int status;
    std::string out, err;
};

CliRun Cli(std::vector<std::string> args, const std::string& input = "") {
    std::istringstream in(input);
    std::ostringstream out, err;
    const int status = slim::RunCli(args, in, out, err);
    return {status, out.str(), err.str()};
}

class CliFiles : public TempFolderTest {};

const std::string kArt = "\x1b[0;1;31m\xa8\x80\xa8\x80   \r\n\x1b[0;1;37;40m  \r\n";

TEST_F(CliFiles, OptimiseWritesDoubledResultAndReportsLengths) {
    const std::string in = Write("a.ans", kArt + std::string(1, '\0') + "ignored");
    const std::string outPath = dir_ + "/b.ans";
    const CliRun r = Cli({"--optimise", in, "-o", outPath});
    EXPECT_EQ(r.status, slim::kCliOk);
    std::string expected = kArt;
    slim::OptimiseText(expected);
    EXPECT_EQ(Read(outPath), expected);
    EXPECT_LT(expected.size(), kArt.size());
    // The text ends at the zero byte; the eight bytes from it on are named.
    EXPECT_EQ(r.err, "Slimcode: " + in +
                         ": the text ends at a zero byte; 8 bytes from it on dropped\n"
                         "优化前总长度: " +
                         std::to_string(kArt.size()) +
                         "\n优化后总长度: " + std::to_string(expected.size()) + "\n");
    EXPECT_EQ(r.out, "");
}

TEST_F(CliFiles, ZeroByteLineCountsWhatWasDropped) {
    struct Case {
        std::string text;
        const char* line; // the line on standard error, "" for none
    } cases[] = {
        {"AB", ""},
        {std::string("AB\0", 3), "1 byte from it on dropped"},
        {std::string("\0\0\0\x1b[31mX", 10), "10 bytes from it on dropped"},
    };
    for (const Case& c : cases) {
        const std::string in = Write("z.ans", c.text);
        for (const char* mode : {"--optimise", "--html"}) {
            const CliRun r = Cli({mode, in, "-o", dir_ + "/out"});
            EXPECT_EQ(r.status, slim::kCliOk) << mode;
            if (*c.line)
                EXPECT_NE(r.err.find(std::string("the text ends at a zero byte; ") + c.line),
                          std::string::npos)
                    << mode << " " << r.err;
            else
                EXPECT_EQ(r.err.find("zero byte"), std::string::npos) << mode << " " << r.err;
        }
        // Standard input says the same.
        const CliRun r = Cli({"--optimise", "-"}, c.text);
        if (*c.line) EXPECT_NE(r.err.find(c.line), std::string::npos) << r.err;
    }
}

TEST_F(CliFiles, HtmlOfTheTextAsLoaded) {
    const std::string in = Write("a.ans", kArt);
    const CliRun r = Cli({"--html", in, "--font-size", "24"});
    EXPECT_EQ(r.status, slim::kCliOk);
    EXPECT_EQ(r.out, slim::ConvertToHtml(kArt, 24));
}

// A text this large is converted in parts on the threads the program allows.
TEST_F(CliFiles, HtmlOfALargeTextIsTheSamePage) {
    CAllowedWorkers workers(3);
    const std::string text = slimtest::BoardText(11, 0, {76, 4, 9}, 6u << 20);
    const std::string in = Write("big.ans", text);
    const std::string page = slim::ConvertToHtml(text, 18);
    const CliRun file = Cli({"--html", in, "-o", dir_ + "/big.htm"});
    EXPECT_EQ(file.status, slim::kCliOk) << file.err;
    EXPECT_TRUE(Read(dir_ + "/big.htm") == page);
    const CliRun out = Cli({"--html", in, "--plain-start"});
    EXPECT_EQ(out.status, slim::kCliOk) << out.err;
    EXPECT_TRUE(out.out == slim::ConvertToHtml(text, 18, slim::TerminalStart::Plain));
    const CliRun full = Cli({"--html", in, "-o", "/dev/full"});
    EXPECT_EQ(full.status, slim::kCliCannotSave);
    EXPECT_EQ(full.err, "不能保存文件 /dev/full: no space left on device\n");
}

TEST(Cli, StandardInput) {
    const CliRun opt = Cli({"--optimise", "-"}, kArt);
    std::string expected = kArt;
    slim::OptimiseText(expected);
    EXPECT_EQ(opt.status, 0);
    EXPECT_EQ(opt.out, expected);
    const CliRun html = Cli({"--html", "-"}, std::string("A\0B", 3));
    EXPECT_EQ(html.out, slim::ConvertToHtml("A", 18)) << "cut at the first zero byte";
}

TEST_F(CliFiles, Failures) {
    struct Row {
        std::vector<std::string> args;
        int status;
        std::string err;
    } rows[] = {
        {{"--optimise", dir_ + "/missing.ans"},
         slim::kCliCannotRead,
         "不能读取文件 " + dir_ + "/missing.ans: no such file or directory\n"},
        {{"--html", dir_}, slim::kCliCannotRead, "不能读取文件 " + dir_ + ": it is a folder\n"},
        {{"--optimise", Write("x.ans", "A"), "-o", dir_ + "/no/such/dir/out"},
         slim::kCliCannotSave,
         "不能保存文件 " + dir_ + "/no/such/dir/out: no such file or directory\n"},
    };
    for (const Row& r : rows) {
        const CliRun run = Cli(r.args);
        EXPECT_EQ(run.status, r.status) << r.args[1];
        EXPECT_NE(run.err.find(r.err), std::string::npos) << run.err;
    }
}

TEST(Cli, BadArguments) {
    const std::vector<std::vector<std::string>> rows = {
        {},
        {"--optimise"},
        {"--html", "a", "--font-size", "0"},
        {"--html", "a", "--font-size", "x"},
        {"--optimise", "a", "--html", "b"},
        {"--optimise", "a", "--bogus"},
        {"--optimise", "a", "-o"},
        {"--optimise", "a", "--font-size", "20"},
    };
    for (const auto& args : rows)
        EXPECT_EQ(Cli(args).status, slim::kCliUsage);
    EXPECT_EQ(Cli({"--help"}).status, slim::kCliOk);
}

TEST(Cli, OnlyNothingOrFilesMeanTheWindow) {
    struct Row {
        std::vector<std::string> args;
        bool window;
    } rows[] = {
        {{}, true},
        {{"picture.ans"}, true},
        {{"--optimise", "a"}, false},
        {{"--html", "a"}, false},
        {{"--help"}, false},
        {{"--version"}, false},
        {{"--bogus"}, false},
        {{"-"}, false},
        {{"--plain-start"}, true},
        {{"--plain-start", "a.ans"}, true},
        {{"--plain-start", "--html", "a.ans"}, false},
        {{"a.ans", "b.ans"}, true},
        {{"a.ans", "--html"}, false},
        {{""}, false},
    };
    for (const Row& r : rows)
        EXPECT_EQ(slim::WantsWindow(r.args), r.window) << ::testing::PrintToString(r.args);
}

} // namespace

TEST_F(CliFiles, SavingKeepsALinkItsTargetsModeAndADevice) {
    const std::string target = Write("target.ans", "old");
    ::chmod(target.c_str(), 0640);
    const std::string link = dir_ + "/link.ans";
    ASSERT_EQ(::symlink("target.ans", link.c_str()), 0);
    const std::string in = Write("a.ans", kArt);
    ASSERT_EQ(Cli({"--optimise", in, "-o", link}).status, slim::kCliOk);
    struct stat st;
    ASSERT_EQ(::lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link must stay a link";
    std::string expected = kArt;
    slim::OptimiseText(expected);
    EXPECT_EQ(Read(target), expected);
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);

    // A device is written, not replaced by a file.
    ASSERT_EQ(Cli({"--html", in, "-o", "/dev/null"}).status, slim::kCliOk);
    ASSERT_EQ(::stat("/dev/null", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
    const CliRun full = Cli({"--html", in, "-o", "/dev/full"});
    EXPECT_EQ(full.status, slim::kCliCannotSave);
    EXPECT_EQ(full.err, "不能保存文件 /dev/full: no space left on device\n");
}

TEST(Cli, HtmlPastTheOutputBoundIsRefused) {
    // Blink changes every cell: each byte of text becomes a tag and two
    // script lines, many times its size.
    std::string text;
    for (int i = 0; i < 400000; ++i)
        text += i % 2 ? "\x1b[5mX" : "\x1b[0mY";
    std::string page;
    EXPECT_FALSE(slim::ConvertToHtml(text, 18, 1 << 20, page));
    EXPECT_TRUE(page.empty());
    ASSERT_TRUE(slim::ConvertToHtml(text.substr(0, 500), 18, 1 << 20, page));
    EXPECT_EQ(page, slim::ConvertToHtml(text.substr(0, 500), 18));
}
