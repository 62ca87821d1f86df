// Recovery copies without a window: the file format and its bounded reader,
// the snapshot that copies only changed rows, the schedule, and the folder
// with its locks.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "../../common/ScratchFiles.h"
#include "document/CellscribeDoc.h"
#include "recovery/RecoveryFile.h"
#include "recovery/RecoveryFolder.h"
#include "recovery/RecoverySchedule.h"
#include "recovery/RecoverySnapshot.h"

namespace {

using recovery_file::ParseStatus;

// A document with a few frames, text and colours in several rows.
void Fill(CCellscribeDoc& doc, int width, int height, int frames) {
    DocumentOptions options;
    options.pageWidth = width;
    options.pageHeight = height;
    doc.NewDocument(options);
    if (frames > 1) ASSERT_TRUE(doc.InsertFrames(frames - 1, true, false));
    for (int f = 0; f < doc.FrameCount(); ++f) {
        CAnsiPage& page = doc.Page(f);
        page.timing = 3 + f;
        for (int y = 0; y < height; y += 2)
            for (int x = 0; x < width; x += 3) {
                CellAttr a = CellAttr::Reset(0);
                a.foreground = std::uint8_t((x + y + f) % 8);
                a.background = std::uint8_t((x * y) % 8);
                page.SetCell(x, y, std::uint8_t('A' + (x + y + f) % 26), a);
            }
    }
    doc.author = "someone";
    doc.comment = "a comment";
    // A scene setting, which the document file keeps too.
    doc.SetSaveWithoutSauce(true);
}

std::string SnapshotBytes(const CRecoverySnapshot& snapshot) {
    std::string bytes;
    EXPECT_TRUE(snapshot.Write(AnsiOutputOptions(), [&](std::string_view piece) {
        bytes.append(piece);
        return true;
    }));
    return bytes;
}

} // namespace

TEST(RecoveryFileTest, ACopyReadsBackAsTheDocumentItWasTakenFrom) {
    struct Case {
        const char* what;
        RecoveryHeader header;
    };
    const Case cases[] = {
        {"untitled document", {"", 1798000000, FileKind::Document, true}},
        {"a path with blanks, a line break and GBK bytes",
         {"/home/u/my art/\xc4\xea\n.ced", 1, FileKind::Document, true}},
        {"ANSI text not yet settled", {"/tmp/logo.ans", 0, FileKind::AnsiText, false}},
        {"ANSI text settled", {"/tmp/logo.ans", 1LL << 39, FileKind::AnsiText, true}},
    };
    CCellscribeDoc doc;
    Fill(doc, 40, 12, 3);
    CRecoverySnapshot snapshot;
    snapshot.Take(doc);
    TempDir home{"recovery"};
    for (const Case& c : cases) {
        const std::string path = home / "copy.recovery";
        std::string error;
        ASSERT_TRUE(snapshot.WriteFile(path, c.header, AnsiOutputOptions(), &error)) << error;
        const std::string bytes = ReadBytes(path);
        RecoveryHeader read;
        std::string_view document;
        ASSERT_EQ(recovery_file::Parse(bytes, read, document), ParseStatus::Ok) << c.what;
        EXPECT_EQ(read.originalPath, c.header.originalPath) << c.what;
        EXPECT_EQ(read.savedAt, c.header.savedAt) << c.what;
        EXPECT_EQ(read.saveKind, c.header.saveKind) << c.what;
        EXPECT_EQ(read.saveKindSettled, c.header.saveKindSettled) << c.what;
        // The document part is the document file's own bytes.
        EXPECT_EQ(document, doc.SaveToBytes(AnsiOutputOptions())) << c.what;

        CCellscribeDoc again;
        ASSERT_TRUE(again.OpenRecovered(document, read.originalPath, read.saveKind,
                                        read.saveKindSettled, DocumentOptions(), &error))
            << error;
        EXPECT_TRUE(again.IsModified()) << c.what;
        EXPECT_EQ(again.Path(), c.header.originalPath) << c.what;
        EXPECT_EQ(again.SaveKind(), c.header.saveKind) << c.what;
        EXPECT_EQ(again.SaveKindSettled(), c.header.saveKindSettled) << c.what;
        EXPECT_EQ(again.SaveToBytes(AnsiOutputOptions()), doc.SaveToBytes(AnsiOutputOptions()));
        EXPECT_EQ(again.Page(2).timing, 5);
    }
}

TEST(RecoveryFileTest, DamagedHeadersAreRefusedWithoutReadingPastThem) {
    const std::string good = recovery_file::HeaderBytes({"/a/b.ced", 42, FileKind::Document, true});
    RecoveryHeader header;
    std::string_view document;
    ASSERT_EQ(recovery_file::Parse(good + "doc", header, document), ParseStatus::Ok);
    EXPECT_EQ(document, "doc");

    struct Case {
        const char* what;
        std::string bytes;
        ParseStatus expected;
    };
    const std::string longPath(recovery_file::kMaxPathBytes + 1, 'p');
    const Case cases[] = {
        {"empty", "", ParseStatus::NotRecovery},
        {"a document", "<?xml version", ParseStatus::NotRecovery},
        {"another version", "CellscribeRecovery 2\n", ParseStatus::NotRecovery},
        {"ends after the magic", "CellscribeRecovery 1\n", ParseStatus::Damaged},
        {"path longer than its bytes", "CellscribeRecovery 1\nPath 50\n/a\n", ParseStatus::Damaged},
        {"path over the bound",
         "CellscribeRecovery 1\nPath " + std::to_string(longPath.size()) + "\n" + longPath + "\n",
         ParseStatus::Damaged},
        {"no line end after the path", "CellscribeRecovery 1\nPath 2\n/abTime 1\n",
         ParseStatus::Damaged},
        {"a zero byte in the path", std::string("CellscribeRecovery 1\nPath 2\n/\0\nTime 1\n", 35),
         ParseStatus::Damaged},
        {"signed length", "CellscribeRecovery 1\nPath +2\n/a\n", ParseStatus::Damaged},
        {"length with a leading zero", "CellscribeRecovery 1\nPath 02\n/a\n", ParseStatus::Damaged},
        {"negative time", "CellscribeRecovery 1\nPath 2\n/a\nTime -1\n", ParseStatus::Damaged},
        {"time beyond any clock", "CellscribeRecovery 1\nPath 2\n/a\nTime 99999999999999999999\n",
         ParseStatus::Damaged},
        {"time not a number", "CellscribeRecovery 1\nPath 2\n/a\nTime soon\n",
         ParseStatus::Damaged},
        {"bad kind", "CellscribeRecovery 1\nPath 2\n/a\nTime 1\nKind 2 1\nDocument\n",
         ParseStatus::Damaged},
        {"kind without settling", "CellscribeRecovery 1\nPath 2\n/a\nTime 1\nKind 0\nDocument\n",
         ParseStatus::Damaged},
        {"no document line", "CellscribeRecovery 1\nPath 2\n/a\nTime 1\nKind 0 1\n",
         ParseStatus::Damaged},
        {"cut inside the document line", good.substr(0, good.size() - 3), ParseStatus::Damaged},
    };
    for (const Case& c : cases) {
        header = RecoveryHeader{};
        EXPECT_EQ(recovery_file::Parse(c.bytes, header, document), c.expected) << c.what;
        // A refused header leaves nothing half-read behind.
        EXPECT_TRUE(header.originalPath.empty()) << c.what;
    }
}

TEST(RecoverySnapshotTest, OnlyMarkedRowsAreCopiedAndTheCopyMatchesTheDocument) {
    CCellscribeDoc doc;
    Fill(doc, 60, 200, 2);
    CRecoverySnapshot snapshot;
    // The first copy is whole.
    EXPECT_EQ(snapshot.Take(doc), 400u);
    EXPECT_EQ(SnapshotBytes(snapshot), doc.SaveToBytes(AnsiOutputOptions()));

    // Typing into rows 10 and 12 of frame 1: those rows and the ones between.
    doc.Page(1).SetCell(5, 10, 'x', CellAttr::Reset(0));
    doc.Page(1).SetCell(7, 12, 'y', CellAttr::Reset(0));
    snapshot.MarkRows(1, 10, 10);
    snapshot.MarkRows(1, 12, 12);
    EXPECT_EQ(snapshot.Take(doc), 3u);
    EXPECT_EQ(SnapshotBytes(snapshot), doc.SaveToBytes(AnsiOutputOptions()));

    // Nothing marked, nothing copied: a change nobody reported stays out.
    doc.Page(0).SetCell(0, 0, 'z', CellAttr::Reset(0));
    EXPECT_EQ(snapshot.Take(doc), 0u);
    EXPECT_NE(SnapshotBytes(snapshot), doc.SaveToBytes(AnsiOutputOptions()));
    // Marking everything brings it back whole.
    snapshot.MarkAll();
    EXPECT_EQ(snapshot.Take(doc), 400u);
    EXPECT_EQ(SnapshotBytes(snapshot), doc.SaveToBytes(AnsiOutputOptions()));

    // A new page size or frame count copies everything, marked or not.
    ASSERT_TRUE(doc.ResizeAll(30, 50));
    EXPECT_EQ(snapshot.Take(doc), 100u);
    EXPECT_EQ(SnapshotBytes(snapshot), doc.SaveToBytes(AnsiOutputOptions()));
    ASSERT_TRUE(doc.InsertFrames(1, true, true));
    EXPECT_EQ(snapshot.Take(doc), 150u);
    EXPECT_EQ(SnapshotBytes(snapshot), doc.SaveToBytes(AnsiOutputOptions()));

    // Timings and properties come along with every copy.
    doc.Page(0).timing = 9;
    doc.keywords = "new words";
    EXPECT_EQ(snapshot.Take(doc), 0u);
    EXPECT_EQ(SnapshotBytes(snapshot), doc.SaveToBytes(AnsiOutputOptions()));
}

TEST(RecoverySnapshotTest, PreparedPagesAreCopiedOverWholeByTheNextTake) {
    CCellscribeDoc doc;
    Fill(doc, 50, 80, 2);
    CRecoverySnapshot snapshot;
    EXPECT_FALSE(snapshot.Fits(2, 50, 80));
    ASSERT_TRUE(snapshot.Prepare(2, 50, 80));
    EXPECT_TRUE(snapshot.Fits(2, 50, 80));
    EXPECT_FALSE(snapshot.Fits(3, 50, 80));
    EXPECT_FALSE(snapshot.Fits(2, 51, 80));
    // Blank pages are no copy of the document: everything is copied, nothing made anew.
    EXPECT_EQ(snapshot.Take(doc), 160u);
    EXPECT_EQ(SnapshotBytes(snapshot), doc.SaveToBytes(AnsiOutputOptions()));
    // Prepared again after a copy (the same shape): still all of it next time.
    ASSERT_TRUE(snapshot.Prepare(2, 50, 80));
    EXPECT_EQ(snapshot.Take(doc), 160u);
    EXPECT_EQ(SnapshotBytes(snapshot), doc.SaveToBytes(AnsiOutputOptions()));
}

TEST(RecoverySnapshotTest, AFailedWriteKeepsTheLastGoodCopy) {
    CCellscribeDoc doc;
    Fill(doc, 20, 5, 1);
    CRecoverySnapshot snapshot;
    snapshot.Take(doc);
    TempDir home{"recovery"};
    const std::string path = home / "copy.recovery";
    std::string error;
    ASSERT_TRUE(snapshot.WriteFile(path, {}, AnsiOutputOptions(), &error));
    const std::string before = ReadBytes(path);
    // A folder that cannot be written: the write fails with its reason.
    ASSERT_EQ(chmod(home.path().c_str(), 0500), 0);
    if (geteuid() != 0) {
        EXPECT_FALSE(snapshot.WriteFile(path, {"/x", 1, FileKind::Document, true},
                                        AnsiOutputOptions(), &error));
        EXPECT_FALSE(error.empty());
    }
    EXPECT_EQ(ReadBytes(path), before);
    // A target that is a folder fails the same way for everyone.
    const std::string folder = home.path();
    EXPECT_FALSE(snapshot.WriteFile(folder, {}, AnsiOutputOptions(), &error));
    EXPECT_FALSE(error.empty());
}

TEST(RecoveryScheduleTest, AQuietPauseOrTheIntervalWhicheverComesFirstAndNeverTooOften) {
    CRecoverySchedule s(30000);
    EXPECT_FALSE(s.Pending());
    s.Changed(1000);
    EXPECT_TRUE(s.Pending());
    EXPECT_EQ(s.Due(), 4000); // three quiet seconds after the change
    s.Changed(2500);
    EXPECT_EQ(s.Due(), 5500);
    // Steady typing: every second for a minute; due no later than 30 s after the first.
    for (int t = 3000; t <= 60000; t += 1000)
        s.Changed(t);
    EXPECT_EQ(s.Due(), 31000);
    s.Copied(31000);
    EXPECT_FALSE(s.Pending());
    // After a copy: a short burst waits for the interval since that copy.
    s.Changed(32000);
    EXPECT_EQ(s.Due(), 61000);
    s.Copied(61000);
    // A change long after: three quiet seconds again.
    s.Changed(200000);
    EXPECT_EQ(s.Due(), 203000);
    s.Clear();
    EXPECT_FALSE(s.Pending());

    // A short interval shortens the quiet delay with it.
    CRecoverySchedule fast(1000);
    fast.Changed(0);
    EXPECT_EQ(fast.Due(), 1000);
    fast.SetInterval(0);
    EXPECT_EQ(fast.Interval(), 1);
}

TEST(RecoveryFolderTest, OnlyCopiesOfRunsThatAreGoneAreOffered) {
    TempDir home{"recovery"};
    std::string error;
    auto running = std::make_unique<CRecoveryFolder>(home.path());
    ASSERT_TRUE(running->Claim(&error)) << error;
    WriteBytes(running->OwnPath(), "copy of a run still going");

    // Another editor starting meanwhile sees nothing to offer.
    CRecoveryFolder other(home.path());
    EXPECT_TRUE(other.Orphans().empty());
    // Nor does the run itself.
    EXPECT_TRUE(running->Orphans().empty());

    // The run dies without a clean exit: its copy is left and offered.
    const std::string left = running->OwnPath();
    running.reset();
    ASSERT_EQ(other.Orphans(), std::vector<std::string>{left});

    // Adopted, it becomes this run's copy and is no orphan any more.
    ASSERT_TRUE(other.Claim(&error)) << error;
    ASSERT_TRUE(other.Adopt(left));
    EXPECT_EQ(ReadBytes(other.OwnPath()), "copy of a run still going");
    EXPECT_TRUE(other.Orphans().empty());
    CRecoveryFolder third(home.path());
    EXPECT_TRUE(third.Orphans().empty());

    // Discarded, nothing of it stays.
    WriteBytes(home / "Recovery/1-1.recovery", "old");
    ASSERT_EQ(third.Orphans().size(), 1u);
    CRecoveryFolder::Discard(home / "Recovery/1-1.recovery");
    EXPECT_TRUE(third.Orphans().empty());

    // A clean exit removes the copy and then its lock file.
    other.RemoveOwn();
}

TEST(RecoveryFolderTest, ACleanExitLeavesTheFolderEmpty) {
    TempDir home{"recovery"};
    std::string error;
    {
        CRecoveryFolder run(home.path());
        ASSERT_TRUE(run.Claim(&error)) << error;
        WriteBytes(run.OwnPath(), "copy");
        run.RemoveOwn();
    }
    EXPECT_TRUE(TempDir::EntriesOf(home / "Recovery").empty());
    // A folder that cannot be made is a clear failure, not a crash.
    WriteBytes(home / "blocked", "a file where a folder should be");
    CRecoveryFolder blocked(home / "blocked");
    EXPECT_FALSE(blocked.Claim(&error));
    EXPECT_FALSE(error.empty());
}
