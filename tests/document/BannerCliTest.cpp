// cellscribe-cli banner, run in-process: the bytes it prints and the
// arguments it refuses.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "DocHelpers.h"
#include "cli/CliCommands.h"

namespace {

struct BannerRun {
    int status;
    std::string out, err;
};

BannerRun RunBanner(std::vector<std::string> args) {
    args.insert(args.begin(), "banner");
    std::ostringstream out, err;
    const int status = RunCli(args, BuiltinCliCommands(), out, err);
    return {status, out.str(), err.str()};
}

// 中 is drawn with full blocks (A8 80), A with letters, the space with marks.
const char kFont[] = "; test\r\nA test font.\r\n[##]\r\n[setting]\r\nfontheight=2\r\n"
                     "[~A]\r\n|/\\ |\r\n|AA |\r\n"
                     "[~\xD6\xD0]\r\n| \xA8\x80|\r\n|\xA8\x80\xA8\x80|\r\n"
                     "[~ ]\r\n|#|\r\n|#|\r\n";

class BannerCli : public ::testing::Test {
  protected:
    void SetUp() override {
        font_ = dir_.File("test.fnt");
        std::ofstream(font_, std::ios::binary) << kFont;
    }
    ScratchDir dir_;
    std::string font_;
};

} // namespace

TEST_F(BannerCli, PrintsTheRowsInGbkWithoutTheLeadingEmptyLine) {
    // The text arrives as UTF-8: "A中".
    const BannerRun r = RunBanner({"--font", font_, "A\xE4\xB8\xAD"});
    ASSERT_EQ(r.status, 0) << r.err;
    // Row 2 is the nearest (gap 1); at spacing 1 its ink touches.
    EXPECT_EQ(r.out, "/\\ \xA8\x80\n"
                     "AA\xA8\x80\xA8\x80\n");
    EXPECT_EQ(r.err, "");
}

// In another code page every character keeps its cells: CP437's full block
// is one byte, so a full-width block is two of them; Big5 has its own two
// bytes. The rows keep their widths.
TEST_F(BannerCli, PrintsInTheCodePageAsked) {
    const struct {
        const char* codePage;
        std::string out;
    } cases[] = {
        {"936", "/\\ \xA8\x80\nAA\xA8\x80\xA8\x80\n"},
        {"437", "/\\ \xDB\xDB\nAA\xDB\xDB\xDB\xDB\n"},
        {"950", "/\\ \xA2\x69\nAA\xA2\x69\xA2\x69\n"},
    };
    for (const auto& c : cases) {
        const BannerRun r = RunBanner({"--codepage", c.codePage, "--font", font_, "A\xE4\xB8\xAD"});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, c.out) << c.codePage;
        EXPECT_EQ(r.err, "") << c.codePage;
    }
    // A character the code page lacks is "?" and a blank, and is counted.
    std::ofstream(font_, std::ios::binary)
        << "; t\r\nT.\r\n[##]\r\n[setting]\r\nfontheight=1\r\n[~A]\r\n|\xD6\xD0" "A|\r\n";
    const BannerRun r = RunBanner({"--codepage", "437", "--font", font_, "AA"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "? A? A\n");
    EXPECT_EQ(r.err, "cellscribe-cli: 2 characters that CP437 lacks became \"?\"\n");
}

TEST_F(BannerCli, SpacingWidensTheJunctions) {
    const BannerRun r = RunBanner({"--spacing", "3", "--font", font_, "A A"});
    ASSERT_EQ(r.status, 0) << r.err;
    // Two blanks, the space's mark (a blank), two blanks.
    EXPECT_EQ(r.out, "/\\     /\\ \n"
                     "AA     AA \n");
}

TEST_F(BannerCli, TextOutsideGbkBecomesQuestionMarks) {
    // The emoji has no GBK form; it becomes "?", which this font lacks.
    const BannerRun r = RunBanner({"--font", font_,
                                   "A\xF0\x9F\x98\x80"
                                   "A"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, RunBanner({"--font", font_, "AA"}).out);
}

TEST_F(BannerCli, EmptyTextPrintsOneEmptyLinePerRow) {
    const BannerRun r = RunBanner({"--font", font_, ""});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "\n\n");
}

TEST_F(BannerCli, TextAfterDoubleDashMayStartWithADash) {
    const BannerRun r = RunBanner({"--font", font_, "--", "--A"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "/\\ \nAA \n");
}

TEST_F(BannerCli, ComposesWithAShippedFont) {
    const BannerRun r =
        RunBanner({"--font", std::string(CELLSCRIBE_BINARY_DIR) + "/plugin/fonts/small.fnt", "Hi"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "  _  _  _ \n"
                     " | || |(_)\n"
                     " | __ || |\n"
                     " |_||_||_|\n"
                     "          \n");
}

TEST_F(BannerCli, BadArgumentsFailWithAMessageAndPrintNothing) {
    ScratchDir other;
    const std::string noHeight = other.File("noheight.fnt");
    std::ofstream(noHeight, std::ios::binary) << "; x\r\n[setting]\r\n[~A]\r\n|A|\r\n";
    const struct {
        const char* name;
        std::vector<std::string> args;
    } cases[] = {
        {"no font", {"A"}},
        {"no text", {"--font", font_}},
        {"two texts", {"--font", font_, "A", "B"}},
        {"font without value", {"A", "--font"}},
        {"spacing not a number", {"--font", font_, "--spacing", "x", "A"}},
        {"spacing with junk", {"--font", font_, "--spacing", "2x", "A"}},
        {"spacing too wide", {"--font", font_, "--spacing", "1001", "A"}},
        {"spacing empty", {"--font", font_, "--spacing", "", "A"}},
        {"unknown option", {"--font", font_, "--colour", "red", "A"}},
        {"missing font", {"--font", other.File("none.fnt"), "A"}},
        {"font is a folder", {"--font", other.Path().string(), "A"}},
        {"font without height", {"--font", noHeight, "A"}},
        {"code page unknown", {"--font", font_, "--codepage", "1252", "A"}},
        {"code page without value", {"--font", font_, "A", "--codepage"}},
    };
    for (const auto& c : cases) {
        const BannerRun r = RunBanner(c.args);
        EXPECT_EQ(r.status, kCliFailed) << c.name;
        EXPECT_EQ(r.out, "") << c.name;
        EXPECT_NE(r.err.find("cellscribe-cli: "), std::string::npos) << c.name << ": " << r.err;
    }
}

TEST_F(BannerCli, SpacingAtItsBoundsIsAccepted) {
    for (const char* spacing : {"1000", "-1000", "+2", "0"})
        EXPECT_EQ(RunBanner({"--font", font_, "--spacing", spacing, "AA"}).status, 0) << spacing;
}
