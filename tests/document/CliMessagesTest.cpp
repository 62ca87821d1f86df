// cellscribe-cli run in-process: what it tells on stderr about inputs,
// outputs and frame numbers.

#include <gtest/gtest.h>

#include <sstream>
#include <sys/stat.h>
#include <sys/types.h>

#include "DocHelpers.h"
#include "animation/AnimationExport.h"
#include "cli/CliCommands.h"
#include "page/AnsiWriter.h"
#include "settings/AppOptions.h"

namespace {

struct CliRun {
    int status;
    std::string out, err;
};

CliRun RunTool(std::vector<std::string> args) {
    std::ostringstream out, err;
    const int status = RunCli(args, BuiltinCliCommands(), out, err);
    return {status, out.str(), err.str()};
}

const std::string kGolden =
    std::string(CELLSCRIBE_SOURCE_DIR) + "/tests/data/document_two_frames.ans";

int Occurrences(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t pos = text.find(what); pos != std::string::npos;
         pos = text.find(what, pos + 1))
        ++n;
    return n;
}

} // namespace

TEST(CliMessages, FailuresNameThePathOnceAndTheReason) {
    ScratchDir dir;
    const std::string folder = dir.File("sub");
    std::filesystem::create_directory(folder);
    const std::string readOnly = dir.File("ro.txt");
    WriteAll(readOnly, "keep");
    ::chmod(readOnly.c_str(), 0444);
    struct Row {
        std::vector<std::string> args;
        std::string line;
    } rows[] = {
        {{"info", dir.File("missing.ans")},
         "cellscribe-cli: cannot read " + dir.File("missing.ans") +
             ": no such file or directory\n"},
        {{"info", folder}, "cellscribe-cli: cannot read " + folder + ": it is a folder\n"},
        {{"info", "/dev/zero"},
         "cellscribe-cli: cannot read /dev/zero: it is a character device\n"},
        {{"convert", kGolden, folder},
         "cellscribe-cli: cannot write " + folder + ": it is a folder\n"},
        {{"export-page", kGolden, readOnly},
         "cellscribe-cli: cannot write " + readOnly + ": it is read-only\n"},
        {{"export-animation", kGolden, "/dev/full"},
         "cellscribe-cli: cannot write /dev/full: no space left on device\n"},
        {{"convert", kGolden, "/dev/full"},
         "cellscribe-cli: cannot write /dev/full: no space left on device\n"},
        {{"export-page", kGolden, "/dev/full"},
         "cellscribe-cli: cannot write /dev/full: no space left on device\n"},
    };
    for (const Row& r : rows) {
        const CliRun run = RunTool(r.args);
        EXPECT_EQ(run.status, kCliFailed) << r.line;
        EXPECT_EQ(run.err, r.line);
        EXPECT_EQ(Occurrences(run.err, r.args.back()), 1) << run.err;
    }
    EXPECT_EQ(ReadAll(readOnly), "keep");
}

TEST(CliMessages, FrameNumbersCountFromOneAndWrongOnesNameTheRange) {
    ScratchDir dir;
    const std::string out = dir.File("page.txt");
    struct Row {
        const char* frame;
        const char* line;
    } rows[] = {
        {"3", "cellscribe-cli: frame 3 does not exist: the document has frames 1 to 2\n"},
        {"0", "cellscribe-cli: bad frame number \"0\" (frames count from 1)\n"},
        {"two", "cellscribe-cli: bad frame number \"two\" (frames count from 1)\n"},
    };
    for (const Row& r : rows) {
        const CliRun run = RunTool({"export-page", kGolden, out, "--frame", r.frame});
        EXPECT_EQ(run.status, kCliFailed) << r.frame;
        EXPECT_EQ(run.err, r.line);
    }
    // A one-frame document says so.
    const std::string single = dir.File("one.txt");
    WriteAll(single, "x");
    EXPECT_EQ(RunTool({"export-page", single, out, "--frame", "2"}).err,
              "cellscribe-cli: frame 2 does not exist: the document has one frame, frame 1\n");
    EXPECT_EQ(RunTool({"export-page", single, out, "--frame", "1"}).status, kCliOk);

    const CliRun help = RunTool({"--help"});
    EXPECT_NE(help.out.find("--frame N counts from 1"), std::string::npos) << help.out;
}

TEST(CliMessages, DroppedContentIsToldAndStillSucceeds) {
    ScratchDir dir;
    const std::string in = dir.File("wide.txt"), out = dir.File("out.ans");
    std::string text;
    for (int i = 0; i < 30; ++i)
        text += std::string(90, 'w') + "\r\n";
    WriteAll(in, text);
    const CliRun fits = RunTool({"convert", in, out});
    EXPECT_EQ(fits.status, kCliOk);
    EXPECT_EQ(fits.err, "");
    const CliRun cut = RunTool({"convert", in, out, "--option", "AutoSizeNotCe3Doc=0"});
    EXPECT_EQ(cut.status, kCliOk);
    EXPECT_EQ(cut.err, "cellscribe-cli: " + in +
                           ": does not fit the 80 x 24 page; 10 columns and 6 rows dropped\n");
}

TEST(CliMessages, RowsPastTheTallestPageAreCountedExactly) {
    ScratchDir dir;
    const std::string out = dir.File("out.ans");
    auto lines = [](int count) {
        std::string text;
        for (int i = 0; i < count; ++i)
            text += "x\r\n";
        return text;
    };
    const int tallest = CCellscribeDoc::kMaxPageHeight;
    const struct {
        const char* name;
        int lines;
        const char* option; // nullptr: the page sized to the text
        std::string told;   // after "does not fit the "
    } rows[] = {
        {"the tallest page fits", tallest, nullptr, ""},
        {"one line past it", tallest + 1, nullptr, "1 x 65535 page; 1 rows dropped"},
        {"many lines past it", tallest + 300, nullptr, "1 x 65535 page; 300 rows dropped"},
        {"five times the tallest page and more", tallest + 332465, nullptr,
         "1 x 65535 page; 332465 rows dropped"},
        {"the option size, within the tallest page", tallest, "AutoSizeNotCe3Doc=0",
         "80 x 24 page; 65511 rows dropped"},
        {"the option size, past the tallest page", tallest + 300, "AutoSizeNotCe3Doc=0",
         "80 x 24 page; 65811 rows dropped"},
    };
    for (const auto& r : rows) {
        const std::string in = dir.File("tall.txt");
        WriteAll(in, lines(r.lines));
        for (const char* command : {"convert", "export-page"}) {
            std::vector<std::string> args{command, in, out};
            if (r.option) args.insert(args.end(), {"--option", r.option});
            const CliRun run = RunTool(args);
            EXPECT_EQ(run.status, kCliOk) << r.name;
            EXPECT_EQ(run.err, r.told.empty() ? ""
                                              : "cellscribe-cli: " + in + ": does not fit the " +
                                                    r.told + "\n")
                << r.name << ", " << command;
        }
    }
}

TEST(CliMessages, Utf8InputIsToldWhenCharactersAreLost) {
    ScratchDir dir;
    const std::string in = dir.File("u.txt"), out = dir.File("u.ans");
    WriteAll(in, "\xe4\xbd\xa0\xf0\x9f\x98\x80\xf0\x9f\x98\x81\r\n");
    const CliRun run = RunTool({"export-page", in, out});
    EXPECT_EQ(run.status, kCliOk);
    EXPECT_EQ(run.err, "cellscribe-cli: " + in +
                           ": read as UTF-8; 2 characters that GBK lacks became \"?\"\n");
    EXPECT_NE(ReadAll(out).find("\xc4\xe3??"), std::string::npos);
    const CliRun off = RunTool({"export-page", in, out, "--option", "DetectUtf8=0"});
    EXPECT_EQ(off.err, "");
    EXPECT_NE(ReadAll(out).find("\xe4\xbd\xa0"), std::string::npos);
}

TEST(CliMessages, AnimationExportIsStreamedAndMatchesTheWholeText) {
    ScratchDir dir;
    const std::string out = dir.File("anim.txt");
    CCellscribeDoc doc;
    ASSERT_TRUE(doc.Open(kGolden, DocumentOptions(), nullptr));
    for (const char* type : {"0", "1"})
        for (const char* esc : {"0", "1"}) {
            const CliRun run = RunTool({"export-animation", kGolden, out, "--option",
                                        std::string("ExportAnimate.AnimateType=") + type,
                                        "--option", std::string("EscType=") + esc});
            ASSERT_EQ(run.status, kCliOk) << run.err;
            AnimationExportSettings settings;
            settings.AnimateType = type[0] - '0';
            CAppOptions options;
            options.ResetOptions();
            options.EscType = esc[0] - '0';
            const std::string expected = ApplyEscType(
                ExportAnimation(doc, settings, options.Output()), esc[0] == '0' ? 0 : 1);
            EXPECT_TRUE(SameBytes(ReadAll(out), expected)) << type << esc;
        }
}

TEST(CliMessages, AnExportPastTheOutputLimitIsRefusedBeforeWriting) {
    // 600 full frames of 512 x 21 cells, each shown 50 times: some 320 MB of
    // flip pages from a document of 6 MB.
    ScratchDir dir;
    const std::string in = dir.File("many.ans"), out = dir.File("never.txt");
    const int frames = 600, rows = 21;
    std::string bytes =
        "<?xml version=\"1.0\" encoding=\"gbk\" ?>\r\n<AnsiDocument>\r\n<Header>\r\n"
        "\t<PageCount>" +
        std::to_string(frames) +
        "</PageCount>\r\n\t<PageWidth>512</PageWidth>\r\n"
        "\t<PageHeight>21</PageHeight>\r\n\t<PageTiming>";
    for (int f = 0; f < frames; ++f)
        bytes += "50;";
    bytes += "</PageTiming>\r\n</Header>\r\n<Body>\r\n<![CDATA[\r\n";
    const std::string line = std::string(512, 'x') + "\r\n";
    for (int i = 0; i < frames * rows; ++i)
        bytes += line;
    WriteAll(in, bytes);
    const CliRun run = RunTool({"export-animation", in, out});
    EXPECT_EQ(run.status, kCliFailed);
    EXPECT_NE(run.err.find("cannot write " + out + ": the export would be "), std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("larger than the 256 MiB limit"), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(out));
    // Shown once each, the same frames fit and are written.
    const CliRun once =
        RunTool({"export-animation", in, out, "--option", "ExportAnimate.AutoInsert=0"});
    EXPECT_EQ(once.status, kCliOk) << once.err;
    EXPECT_GT(std::filesystem::file_size(out), std::uintmax_t(frames) * rows * 512);
}

TEST(CliMessages, OutsideTextInAMessageStaysOneHarmlessLine) {
    ScratchDir dir;
    const std::string out = dir.File("never.txt");
    struct Row {
        std::vector<std::string> args;
        std::string line;
    } rows[] = {
        {{"export-page", kGolden, out, "--option", "Esc\nType=1"},
         "cellscribe-cli: unknown option key \"Esc\\x0AType\"\n"},
        {{"export-page", kGolden, out, "--frame", "\x1b[2J"},
         "cellscribe-cli: bad frame number \"\\x1B[2J\" (frames count from 1)\n"},
        {{"info", dir.File("a\nb")},
         "cellscribe-cli: cannot read " + dir.File("a\\x0Ab") + ": no such file or directory\n"},
        {{"in\rfo"}, "cellscribe-cli: unknown command \"in\\x0Dfo\"; try cellscribe-cli --help\n"},
    };
    for (const Row& r : rows) {
        const CliRun run = RunTool(r.args);
        EXPECT_EQ(run.status, kCliFailed);
        EXPECT_EQ(run.err, r.line);
    }
}

TEST(CliMessages, BannerFontIsReadThroughTheFileLayer) {
    ScratchDir dir;
    const std::string fifo = dir.File("font.fnt");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const CliRun run = RunTool({"banner", "--font", fifo, "Hi"});
    EXPECT_EQ(run.status, kCliFailed);
    EXPECT_EQ(run.err, "cellscribe-cli: cannot read " + fifo + ": it is a FIFO\n");
    EXPECT_EQ(RunTool({"banner", "--font", dir.File("none.fnt"), "Hi"}).err,
              "cellscribe-cli: cannot read " + dir.File("none.fnt") +
                  ": no such file or directory\n");
    EXPECT_EQ(RunTool({"banner", "--font", fifo, "--spacing", "1x", "Hi"}).err,
              "cellscribe-cli: bad spacing \"1x\" (a whole number from -1000 to 1000)\n");
}
