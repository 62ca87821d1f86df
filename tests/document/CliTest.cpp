// The command-line subcommands, run in-process.

#include <gtest/gtest.h>

#include <sstream>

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
    int status = RunCli(args, BuiltinCliCommands(), out, err);
    return {status, out.str(), err.str()};
}

const std::string kGolden =
    std::string(CELLSCRIBE_SOURCE_DIR) + "/tests/data/document_two_frames.ans";

} // namespace

TEST(Cli, InfoPrintsSizeFramesTimingsAndProperties) {
    CliRun r = RunTool({"info", kGolden});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "PageWidth: 3\nPageHeight: 2\nPageCount: 2\nPageTiming: 2;0;\n"
                     "Author: A&B\nKeywords: \nComment: x<y\\nz\n");
}

TEST(Cli, InfoShowsPropertiesAsUtf8WithoutControlBytes) {
    ScratchDir dir;
    const std::string path = dir.File("props.ans");
    {
        CCellscribeDoc doc;
        doc.NewDocument(DocumentOptions{});
        doc.author = "\xd6\xd0\x07\x1b[2J"; // GBK text, a bell and a screen-clearing code
        std::string error;
        ASSERT_TRUE(doc.Save(path, AnsiOutputOptions{}, &error)) << error;
    }
    CliRun r = RunTool({"info", path});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("Author: \xe4\xb8\xad\\x07\\n[2J\n"), std::string::npos) << r.out;
}

TEST(Cli, ConvertOpensLikeTheEditorAndSavesADocument) {
    ScratchDir dir;
    const std::string in = dir.File("in.txt"), out = dir.File("out.ans");
    WriteAll(in, "ab\r\n\x1b[31mcde");
    CliRun r = RunTool({"convert", in, out});
    ASSERT_EQ(r.status, 0) << r.err;
    CCellscribeDoc doc;
    ASSERT_TRUE(doc.Open(out, DocumentOptions(), nullptr));
    EXPECT_EQ(doc.PageWidth(), 3);
    EXPECT_EQ(doc.PageHeight(), 2);
    EXPECT_EQ(RowText(doc.Page(0), 1), "cde");
    EXPECT_EQ(doc.Page(0).Attr(0, 1).foreground, 1);
    // Converting a document gives it back byte for byte.
    const std::string again = dir.File("again.ans");
    ASSERT_EQ(RunTool({"convert", kGolden, again}).status, 0);
    EXPECT_TRUE(SameBytes(ReadAll(again), ReadAll(kGolden)));
    // Options decide the size of a non-document file.
    ASSERT_EQ(
        RunTool({"convert", in, out, "--option", "AutoSizeNotCe3Doc=0", "--option", "PageWidth=10"})
            .status,
        0);
    ASSERT_TRUE(doc.Open(out, DocumentOptions(), nullptr));
    EXPECT_EQ(doc.PageWidth(), 10);
    EXPECT_EQ(doc.PageHeight(), 24);
}

TEST(Cli, ExportPageAppliesEscType) {
    ScratchDir dir;
    const std::string out = dir.File("page.txt");
    struct Row {
        std::vector<std::string> extra;
        std::string expect;
    } rows[] = {
        {{}, "Hi\r\n\xcb\xce\x1b\x1b[m"},
        {{"--frame", "1"}, "Hi\r\n\xcb\xce\x1b\x1b[m"}, // frames count from 1
        {{"--frame", "2"}, "\x1b\x1b[0;31mA\x1b\x1b[m"},
        {{"--frame", "2", "--option", "EscType=0"}, "\x1b[0;31mA\x1b[m"},
        {{"--frame", "2", "--option", "EscType=1"}, "\x1b\x1b[0;31mA\x1b\x1b[m"},
        {{"--frame", "2", "--option", "OutputLightEsc=0"}, "\x1b\x1b[31mA\x1b\x1b[m"},
    };
    for (const Row& row : rows) {
        std::vector<std::string> args = {"export-page", kGolden, out};
        args.insert(args.end(), row.extra.begin(), row.extra.end());
        CliRun r = RunTool(args);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_TRUE(SameBytes(ReadAll(out), row.expect));
    }
}

TEST(Cli, ExportAnimationUsesTheExportKeys) {
    ScratchDir dir;
    const std::string out = dir.File("anim.txt");
    CCellscribeDoc doc;
    ASSERT_TRUE(doc.Open(kGolden, DocumentOptions(), nullptr));
    AnimationExportSettings s;
    s.AnimateType = 1;
    s.TimingBase = 10;
    CliRun r = RunTool({"export-animation", kGolden, out, "--option", "ExportAnimate.AnimateType=1",
                        "--option", "ExportAnimate.TimingBase=10", "--option", "EscType=0"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(ReadAll(out), ApplyEscType(ExportAnimation(doc, s, AnsiOutputOptions()), 0));
    EXPECT_NE(ReadAll(out).find("\x1b[20M"), std::string::npos); // frame 0: timing 2 x 10 ms
    // Default: flip pages, double ESC kept.
    ASSERT_EQ(RunTool({"export-animation", kGolden, out}).status, 0);
    EXPECT_EQ(ReadAll(out).substr(0, 18), "\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n");
}

TEST(Cli, BadInvocationsFailWithOneLineAndWriteNothing) {
    ScratchDir dir;
    const std::string out = dir.File("never.txt");
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"frobnicate"},
        {"info"},
        {"info", dir.File("missing.ans")},
        {"convert", kGolden},
        {"export-page", kGolden, out, "--option", "NoSuchKey=1"},
        {"export-page", kGolden, out, "--option", "EscType=7"},
        {"export-page", kGolden, out, "--option", "EscType"},
        {"export-page", kGolden, out, "--option",
         "ShowGrid=1"}, // a real key, but not for this tool
        {"export-page", kGolden, out, "--frame", "3"},
        {"export-page", kGolden, out, "--frame", "0"},
        {"export-page", kGolden, out, "--frame", "-1"},
        {"export-page", kGolden, out, "--frame", "1x"},
        {"export-page", kGolden, out, "--frame"},
        {"export-animation", kGolden, out, "--frame", "0"},
        {"export-animation", kGolden, out, "--option", "ExportAnimate.MaxLineLen=10"},
        {"export-animation", kGolden, out, "--option", "ExportAnimate.Nothing=1"},
        {"export-page", kGolden, out, "--bogus"},
    };
    for (const auto& args : cases) {
        CliRun r = RunTool(args);
        std::string joined;
        for (const auto& a : args)
            joined += a + " ";
        EXPECT_EQ(r.status, 2) << joined;
        EXPECT_FALSE(r.err.empty()) << joined;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << joined << r.err;
        EXPECT_FALSE(std::filesystem::exists(out)) << joined;
    }
}

TEST(Cli, TheTableCanBeExtended) {
    std::vector<CliCommand> commands = BuiltinCliCommands();
    commands.push_back({"render", "IN OUT",
                        [](const std::vector<std::string>& args, std::ostream& out, std::ostream&) {
                            out << args.size();
                            return 0;
                        }});
    std::ostringstream out, err;
    EXPECT_EQ(RunCli({"render", "a", "b"}, commands, out, err), 0);
    EXPECT_EQ(out.str(), "2");
    EXPECT_EQ(RunCli({"--help"}, commands, out, err), 0);
    EXPECT_NE(out.str().find("cellscribe-cli render IN OUT"), std::string::npos);
}
