// Which form a save writes: a file that was not a document can stay ANSI
// text (the current frame, single ESC), a document stays a document.
#include <gtest/gtest.h>

#include <sstream>

#include "DocHelpers.h"
#include "cli/CliCommands.h"
#include "document/CellscribeDoc.h"
#include "document/PageText.h"

namespace {

const std::string kPlainAnsi = "\x1b[1;31mRed\x1b[m plain\r\nsecond\r\n";

DocumentOptions Autosize() {
    DocumentOptions o;
    o.autoSizeNotCe3Doc = true;
    return o;
}

std::string DocumentBytes() {
    CCellscribeDoc doc;
    doc.NewDocument(SizedOptions(4, 2));
    doc.CurrentPage().SetByte(0, 0, 'D');
    return doc.SaveToBytes(AnsiOutputOptions());
}

} // namespace

TEST(SaveKind, FollowsWhatWasOpened) {
    struct Row {
        const char* name;
        std::string bytes; // empty: a new document
        FileKind kind;
        bool settled;
    } rows[] = {
        {"plain ANSI text", kPlainAnsi, FileKind::AnsiText, false},
        {"a text without codes", "hello\n", FileKind::AnsiText, false},
        {"a document", DocumentBytes(), FileKind::Document, true},
        {"a new document", "", FileKind::Document, true},
    };
    for (const Row& r : rows) {
        CCellscribeDoc doc;
        if (r.bytes.empty())
            doc.NewDocument(SizedOptions(10, 3));
        else
            ASSERT_TRUE(doc.OpenFromBytes(r.bytes, Autosize(), nullptr)) << r.name;
        EXPECT_EQ(doc.SaveKind(), r.kind) << r.name;
        EXPECT_EQ(doc.SaveKindSettled(), r.settled) << r.name;
    }
}

TEST(SaveKind, SettledKindHoldsUntilTheNextOpen) {
    CCellscribeDoc doc;
    ASSERT_TRUE(doc.OpenFromBytes(kPlainAnsi, Autosize(), nullptr));
    doc.SettleSaveKind(FileKind::Document);
    EXPECT_TRUE(doc.SaveKindSettled());
    EXPECT_EQ(doc.SaveKind(), FileKind::Document);
    doc.CurrentPage().SetByte(0, 1, 'x');
    EXPECT_EQ(doc.SaveKind(), FileKind::Document);

    ASSERT_TRUE(doc.OpenFromBytes("another text\r\n", Autosize(), nullptr));
    EXPECT_FALSE(doc.SaveKindSettled());
    EXPECT_EQ(doc.SaveKind(), FileKind::AnsiText);
    doc.NewDocument(SizedOptions(5, 5));
    EXPECT_TRUE(doc.SaveKindSettled());
    EXPECT_EQ(doc.SaveKind(), FileKind::Document);
}

TEST(SaveKind, AnsiTextIsTheCurrentFrameWithSingleEsc) {
    ScratchDir dir;
    const std::string in = dir.File("in.ans");
    WriteAll(in, kPlainAnsi);
    CCellscribeDoc doc;
    ASSERT_TRUE(doc.Open(in, Autosize(), nullptr));
    doc.CurrentPage().SetByte(0, 1, 'S'); // "second" becomes "Second"
    const std::string out = dir.File("out.ans");
    ASSERT_TRUE(doc.Save(out, FileKind::AnsiText, AnsiOutputOptions(), nullptr));
    const std::string bytes = ReadAll(out);
    // Trailing empty rows are dropped, as the page export does.
    EXPECT_EQ(bytes, "\x1b[1;31mRed \x1b[0mplain\r\nSecond\x1b[m");
    EXPECT_EQ(bytes.find("\x1b\x1b"), std::string::npos);
    EXPECT_EQ(bytes.find("<AnsiDocument>"), std::string::npos);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.Path(), out);

    // The same bytes as the command line's page export with EscType 0.
    std::ostringstream cliOut, cliErr;
    const std::string exported = dir.File("exported.ans");
    ASSERT_EQ(RunCli({"export-page", out, exported, "--option", "EscType=0"}, BuiltinCliCommands(),
                     cliOut, cliErr),
              0)
        << cliErr.str();
    EXPECT_TRUE(SameBytes(ReadAll(exported), bytes));

    // And it reads back as the same picture (the empty last row aside).
    CCellscribeDoc again;
    DocumentOptions sameSize = SizedOptions(doc.PageWidth(), doc.PageHeight());
    sameSize.autoSizeNotCe3Doc = false;
    ASSERT_TRUE(again.Open(out, sameSize, nullptr));
    EXPECT_TRUE(SameVisibleCells(again.CurrentPage(), doc.CurrentPage()));
}

TEST(SaveKind, DocumentKindWritesTheDocumentFormat) {
    ScratchDir dir;
    CCellscribeDoc doc;
    ASSERT_TRUE(doc.OpenFromBytes(kPlainAnsi, Autosize(), nullptr));
    const std::string out = dir.File("out.txt");
    ASSERT_TRUE(doc.Save(out, FileKind::Document, AnsiOutputOptions(), nullptr));
    EXPECT_TRUE(SameBytes(ReadAll(out), doc.SaveToBytes(AnsiOutputOptions())));
    EXPECT_EQ(ReadAll(out).rfind("<?xml", 0), 0u);
}

TEST(SaveKind, AnsiTextOfSeveralFramesKeepsTheOthersUnsaved) {
    ScratchDir dir;
    CCellscribeDoc doc;
    MakeRandomDocument(doc, 3, 6, 2, 7);
    doc.SwitchToFrame(1, false, false);
    const std::string out = dir.File("frame.ans");
    ASSERT_TRUE(doc.Save(out, FileKind::AnsiText, AnsiOutputOptions(), nullptr));
    EXPECT_EQ(ReadAll(out), PageAnsiText(doc, 1, AnsiOutputOptions(), 0));
    EXPECT_NE(ReadAll(out), PageAnsiText(doc, 0, AnsiOutputOptions(), 0));
    // Frames 0 and 2 are in no file: closing must still ask.
    EXPECT_TRUE(doc.IsModified());
    ASSERT_TRUE(doc.Save(dir.File("all.ans"), FileKind::Document, AnsiOutputOptions(), nullptr));
    EXPECT_FALSE(doc.IsModified());
}

TEST(SaveKind, FailedAnsiSaveLeavesDocumentModified) {
    ScratchDir dir;
    CCellscribeDoc doc;
    ASSERT_TRUE(doc.OpenFromBytes(kPlainAnsi, Autosize(), nullptr));
    doc.SetModifiedFlag(true);
    std::string error;
    EXPECT_FALSE(
        doc.Save(dir.File("no/such/dir/x.ans"), FileKind::AnsiText, AnsiOutputOptions(), &error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(doc.IsModified());
}
