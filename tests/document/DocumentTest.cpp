// The frame commands of the document, its history and its notifications.
#include <gtest/gtest.h>

#include "DocHelpers.h"

#include <stdexcept>
#include <utility>
#include <vector>

TEST(Document, NewDocumentHasOneFrameOfTheOptionSizeAndClampsBadSizes) {
    struct Row {
        int w, h, expectW, expectH;
    } rows[] = {{80, 24, 80, 24},
                {1, 1, 1, 1},
                {512, 65535, 512, 65535},
                {0, -3, 1, 1},
                {9999, 70000, 512, 65535}};
    for (const Row& r : rows) {
        CCellscribeDoc doc;
        doc.NewDocument(SizedOptions(r.w, r.h));
        EXPECT_EQ(doc.FrameCount(), 1);
        EXPECT_EQ(doc.PageWidth(), r.expectW) << r.w;
        EXPECT_EQ(doc.PageHeight(), r.expectH) << r.h;
        EXPECT_EQ(doc.CurrentPage().Width(), r.expectW);
        EXPECT_EQ(doc.CurrentFrame(), 0);
        EXPECT_EQ(doc.FrameHistory(), std::vector<int>{0});
        EXPECT_FALSE(doc.IsModified());
    }
}

TEST(Document, InsertFrames) {
    struct Row {
        const char* name;
        int current, count;
        bool after, copy;
        const char* marks; // frames by origin; '.' a new blank frame
        int expectCurrent;
    } rows[] = {
        {"three before frame 2 with content", 2, 3, false, true, "abccccde", 5},
        {"two after frame 1 blank", 1, 2, true, false, "ab..cde", 1},
        {"after the last appends", 4, 1, true, false, "abcde.", 4},
        {"before the first", 0, 1, false, false, ".abcde", 1},
    };
    for (const Row& r : rows) {
        CCellscribeDoc doc;
        MakeMarked(doc, 5);
        doc.SwitchToFrame(r.current, true, true);
        ASSERT_TRUE(doc.InsertFrames(r.count, r.after, r.copy)) << r.name;
        std::string marks = Marks(doc);
        for (char& c : marks)
            if (c == ' ') c = '.';
        EXPECT_EQ(marks, r.marks) << r.name;
        EXPECT_EQ(doc.CurrentFrame(), r.expectCurrent) << r.name;
        // The page that was current stays current.
        EXPECT_EQ(doc.CurrentPage().Byte(0, 0), 'a' + r.current) << r.name;
        EXPECT_TRUE(doc.IsModified()) << r.name;
        for (int i = 0; i < doc.FrameCount(); ++i) {
            char m = marks[i];
            // Copies carry the copied frame's timing; blank frames have 1.
            int expectTiming = m == '.' ? 1 : (m - 'a') + 1;
            EXPECT_EQ(doc.Page(i).timing, expectTiming) << r.name << " frame " << i;
            EXPECT_EQ(doc.Page(i).Width(), 4);
        }
    }
}

TEST(Document, InsertFramesRefusesCountsOutsideTheDialogRange) {
    CCellscribeDoc doc;
    doc.NewDocument(SizedOptions(4, 2));
    EXPECT_FALSE(doc.InsertFrames(0, true, false));
    EXPECT_FALSE(doc.InsertFrames(513, true, false));
    EXPECT_FALSE(doc.InsertFrames(-1, true, false));
    EXPECT_EQ(doc.FrameCount(), 1);
    EXPECT_TRUE(doc.InsertFrames(512, true, false));
    EXPECT_EQ(doc.FrameCount(), 513);
}

TEST(Document, InsertAndResizeRefuseToGrowBeyondTheMemoryBound) {
    CCellscribeDoc doc;
    doc.NewDocument(SizedOptions(512, 65535));
    // Two such pages would be 2^26 cells; four exceed the bound.
    EXPECT_TRUE(doc.InsertFrames(3, true, false));
    EXPECT_FALSE(doc.InsertFrames(1, true, false));
    EXPECT_FALSE(doc.DuplicateFrame());
    EXPECT_EQ(doc.FrameCount(), 4);
    doc.NewDocument(SizedOptions(80, 24));
    doc.InsertFrames(99, true, false);
    EXPECT_FALSE(doc.ResizeAll(512, 65535));
    EXPECT_EQ(doc.PageWidth(), 80);
    EXPECT_EQ(doc.Page(50).Width(), 80);
}

TEST(Document, DuplicateInsertsACopyAfterTheCurrentFrameWithItsTiming) {
    CCellscribeDoc doc;
    MakeMarked(doc, 3);
    doc.SwitchToFrame(1, true, true);
    LogObserver log;
    doc.AddObserver(&log);
    ASSERT_TRUE(doc.DuplicateFrame());
    EXPECT_EQ(Marks(doc), "abbc");
    EXPECT_EQ(doc.CurrentFrame(), 1);
    EXPECT_EQ(doc.Page(2).timing, 2);
    EXPECT_TRUE(log.Heard("reload"));
    // The copy is a page of its own.
    doc.Page(2).SetByte(1, 0, 'X');
    EXPECT_EQ(doc.Page(1).Byte(1, 0), ' ');
}

TEST(Document, CopyFromNeighboursKeepsTheOwnTimingAndTheCaret) {
    CCellscribeDoc doc;
    FakeCaret caret;
    doc.SetCaretHost(&caret);
    MakeMarked(doc, 3);
    doc.SwitchToFrame(1, true, true);
    caret.x = 3;
    caret.y = 1;

    EXPECT_TRUE(doc.CopyFromPreviousFrame());
    EXPECT_EQ(Marks(doc), "aac");
    EXPECT_EQ(doc.Page(1).timing, 2);
    EXPECT_EQ(caret.x, 3);
    EXPECT_EQ(caret.y, 1);
    EXPECT_EQ(doc.CurrentFrame(), 1);

    EXPECT_TRUE(doc.CopyFromNextFrame());
    EXPECT_EQ(Marks(doc), "acc");
    EXPECT_EQ(doc.Page(1).timing, 2);
    EXPECT_TRUE(doc.IsModified());

    doc.SwitchToFrame(0, true, true);
    EXPECT_FALSE(doc.CopyFromPreviousFrame());
    doc.SwitchToFrame(2, true, true);
    EXPECT_FALSE(doc.CopyFromNextFrame());
}

TEST(Document, DeleteFrames) {
    struct Row {
        const char* name;
        int current;
        std::vector<int> selected;
        bool ok;
        const char* marks;
        int expectCurrent;
    } rows[] = {
        {"one before the current", 3, {1}, true, "acde", 3},
        {"the current last frame", 4, {4}, true, "abcd", 3},
        {"several including the current", 2, {4, 2, 0}, true, "bd", 1},
        {"unsorted with repeats", 0, {3, 1, 3}, true, "ace", 0},
        {"every frame is refused", 2, {0, 1, 2, 3, 4}, false, "abcde", 2},
        {"nothing valid selected", 2, {7, -1}, false, "abcde", 2},
    };
    for (const Row& r : rows) {
        CCellscribeDoc doc;
        MakeMarked(doc, 5);
        doc.SwitchToFrame(r.current, true, true);
        EXPECT_EQ(doc.DeleteFrames(r.selected), r.ok) << r.name;
        EXPECT_EQ(Marks(doc), r.marks) << r.name;
        EXPECT_EQ(doc.CurrentFrame(), r.expectCurrent) << r.name;
        EXPECT_LE(doc.CurrentFrame(), doc.FrameCount() - 1) << r.name;
        EXPECT_GE(doc.FrameCount(), 1) << r.name;
    }
}

TEST(Document, DeleteIsDisabledWithOneFrame) {
    CCellscribeDoc doc;
    doc.NewDocument(SizedOptions(4, 2));
    EXPECT_FALSE(doc.CanDeleteFrames());
    EXPECT_FALSE(doc.DeleteFrames({0}));
    EXPECT_EQ(doc.FrameCount(), 1);
}

TEST(Document, NavigationCommandsFollowTheirEnablingRules) {
    CCellscribeDoc doc;
    MakeMarked(doc, 4);
    LogObserver log;
    doc.AddObserver(&log);
    EXPECT_FALSE(doc.FirstFrame());
    EXPECT_FALSE(doc.PreviousFrame());
    EXPECT_TRUE(doc.NextFrame());
    EXPECT_EQ(doc.CurrentFrame(), 1);
    EXPECT_TRUE(log.Heard("select 1"));
    EXPECT_TRUE(log.Heard("visible 1"));
    EXPECT_TRUE(doc.LastFrame());
    EXPECT_EQ(doc.CurrentFrame(), 3);
    EXPECT_FALSE(doc.NextFrame());
    EXPECT_FALSE(doc.LastFrame());
    EXPECT_TRUE(doc.PreviousFrame());
    EXPECT_EQ(doc.CurrentFrame(), 2);
    EXPECT_TRUE(doc.FirstFrame());
    EXPECT_EQ(doc.CurrentFrame(), 0);
    EXPECT_EQ(doc.FrameHistory(), (std::vector<int>{0, 1, 3, 2, 0}));
    EXPECT_EQ(doc.HistoryPos(), 4);
}

TEST(Document, SwitchToFrameKeepsEachFramesCaret) {
    CCellscribeDoc doc;
    FakeCaret caret;
    doc.SetCaretHost(&caret);
    MakeMarked(doc, 2);
    caret.x = 2;
    caret.y = 1;
    doc.SwitchToFrame(1, true, true);
    EXPECT_EQ(doc.Page(0).caretX, 2);
    EXPECT_EQ(caret.x, 0); // frame 1's own caret
    caret.x = 3;
    doc.SwitchToFrame(0, true, false); // without sync frame 1 forgets the move
    EXPECT_EQ(doc.Page(1).caretX, 0);
    EXPECT_EQ(caret.x, 2);
    EXPECT_EQ(caret.y, 1);
    // Out-of-range indexes are clamped.
    doc.SwitchToFrame(99, false, false);
    EXPECT_EQ(doc.CurrentFrame(), 1);
}

TEST(Document, HistoryBackAndForward) {
    CCellscribeDoc doc;
    MakeMarked(doc, 5);
    doc.SwitchToFrame(2, true, true);
    doc.SwitchToFrame(4, true, true);
    doc.SwitchToFrame(1, true, true);
    ASSERT_EQ(doc.FrameHistory(), (std::vector<int>{0, 2, 4, 1}));
    EXPECT_FALSE(doc.CanHistoryForward());
    EXPECT_TRUE(doc.HistoryBack());
    EXPECT_EQ(doc.CurrentFrame(), 4);
    EXPECT_TRUE(doc.HistoryBack());
    EXPECT_EQ(doc.CurrentFrame(), 2);
    EXPECT_TRUE(doc.HistoryForward());
    EXPECT_EQ(doc.CurrentFrame(), 4);
    // Going back does not add entries; a new visit drops the forward part.
    EXPECT_EQ(doc.FrameHistory().size(), 4u);
    doc.SwitchToFrame(3, true, true);
    EXPECT_EQ(doc.FrameHistory(), (std::vector<int>{0, 2, 4, 3}));
    EXPECT_FALSE(doc.HistoryForward());
    // Switching to the current frame adds nothing.
    doc.SwitchToFrame(3, true, true);
    EXPECT_EQ(doc.FrameHistory().size(), 4u);
}

TEST(Document, HistoryBackSkipsAndDropsEntriesPastTheLastFrame) {
    CCellscribeDoc doc;
    MakeMarked(doc, 6);
    for (int f : {5, 1, 4, 2})
        doc.SwitchToFrame(f, true, true);
    ASSERT_EQ(doc.FrameHistory(), (std::vector<int>{0, 5, 1, 4, 2}));
    ASSERT_TRUE(doc.DeleteFrames({3, 4})); // 6 -> 4 frames: entries 5 and 4 now point past the end
    EXPECT_EQ(doc.CurrentFrame(), 2);
    EXPECT_TRUE(doc.HistoryBack());
    EXPECT_EQ(doc.CurrentFrame(), 1);
    EXPECT_EQ(doc.FrameHistory(), (std::vector<int>{0, 5, 1, 2}));
    EXPECT_TRUE(doc.HistoryBack());
    EXPECT_EQ(doc.CurrentFrame(), 0);
    EXPECT_EQ(doc.FrameHistory(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(doc.HistoryPos(), 0);
    EXPECT_FALSE(doc.CanHistoryBack());
    // Forward visits every valid entry in turn.
    EXPECT_TRUE(doc.HistoryForward());
    EXPECT_EQ(doc.CurrentFrame(), 1);
    EXPECT_TRUE(doc.HistoryForward());
    EXPECT_EQ(doc.CurrentFrame(), 2);
    EXPECT_FALSE(doc.HistoryForward());
}

TEST(Document, HistoryForwardDropsEntriesPastTheLastFrame) {
    CCellscribeDoc doc;
    MakeMarked(doc, 6);
    for (int f : {5, 1, 4, 2})
        doc.SwitchToFrame(f, true, true);
    while (doc.HistoryBack()) {
    }
    ASSERT_EQ(doc.HistoryPos(), 0);
    ASSERT_TRUE(doc.DeleteFrames({4, 5}));
    EXPECT_TRUE(doc.HistoryForward());
    EXPECT_EQ(doc.CurrentFrame(), 1);
    EXPECT_EQ(doc.FrameHistory(), (std::vector<int>{0, 1, 4, 2}));
    // Entry 4 is invalid as well; forward skips it and lands on 2.
    EXPECT_TRUE(doc.HistoryForward());
    EXPECT_EQ(doc.CurrentFrame(), 2);
    EXPECT_EQ(doc.FrameHistory(), (std::vector<int>{0, 1, 2}));
    EXPECT_FALSE(doc.CanHistoryForward());
}

TEST(Document, HistoryWhoseEveryEarlierEntryIsGoneStaysUsable) {
    CCellscribeDoc doc;
    MakeMarked(doc, 4);
    doc.SwitchToFrame(3, true, true);
    doc.SwitchToFrame(2, true, true);
    doc.SwitchToFrame(0, true, true);
    ASSERT_TRUE(doc.DeleteFrames({1, 2, 3}));
    // Entries 2 and 3 are gone; the first entry 0 is found.
    EXPECT_TRUE(doc.HistoryBack());
    EXPECT_EQ(doc.CurrentFrame(), 0);
    EXPECT_EQ(doc.FrameHistory(), (std::vector<int>{0, 0}));
    EXPECT_EQ(doc.HistoryPos(), 0);
    EXPECT_FALSE(doc.HistoryBack());
    EXPECT_TRUE(doc.HistoryForward());
    EXPECT_EQ(doc.HistoryPos(), 1);
}

TEST(Document, ResizeAllKeepsContentClampsCaretAndMarksModified) {
    CCellscribeDoc doc;
    FakeCaret caret;
    doc.SetCaretHost(&caret);
    MakeMarked(doc, 2);
    caret.x = 3;
    caret.y = 1;
    LogObserver log;
    doc.AddObserver(&log);
    EXPECT_TRUE(doc.ResizeAll(2, 1));
    EXPECT_EQ(caret.x, 1);
    EXPECT_EQ(caret.y, 0);
    EXPECT_EQ(doc.PageWidth(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(doc.Page(i).Width(), 2);
        EXPECT_EQ(doc.Page(i).Height(), 1);
        EXPECT_EQ(doc.Page(i).Byte(0, 0), 'a' + i);
    }
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(log.Heard("size"));
    EXPECT_TRUE(log.Heard("reload"));
}

TEST(Document, SetTimingsClampsAndTouchesOnlyTheSelection) {
    CCellscribeDoc doc;
    MakeMarked(doc, 4);
    LogObserver log;
    doc.AddObserver(&log);
    doc.SetTimings({1, 3, 9}, 7);
    EXPECT_EQ(doc.Page(0).timing, 1);
    EXPECT_EQ(doc.Page(1).timing, 7);
    EXPECT_EQ(doc.Page(2).timing, 3);
    EXPECT_EQ(doc.Page(3).timing, 7);
    EXPECT_TRUE(log.Heard("timings"));
    doc.SetTimings({0}, 99);
    EXPECT_EQ(doc.Page(0).timing, CCellscribeDoc::kMaxTiming);
    doc.SetTimings({0}, -4);
    EXPECT_EQ(doc.Page(0).timing, 0);
}

TEST(Document, ApplyPropertiesTakesOverDifferencesAndResizesOnlyWhenAsked) {
    CCellscribeDoc doc;
    doc.NewDocument(SizedOptions(10, 5));
    LogObserver log;
    doc.AddObserver(&log);
    doc.ApplyProperties("", "", "", 10, 5);
    EXPECT_FALSE(doc.IsModified());
    doc.ApplyProperties("\xd5\xc5\xc8\xfd", "", "", 10, 5); // author only
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.author, "\xd5\xc5\xc8\xfd");
    EXPECT_FALSE(log.Heard("size"));
    EXPECT_EQ(doc.PageWidth(), 10);
    EXPECT_TRUE(doc.ApplyProperties(doc.author, "k", "c", 12, 6));
    EXPECT_EQ(doc.keywords, "k");
    EXPECT_EQ(doc.comment, "c");
    EXPECT_EQ(doc.PageWidth(), 12);
    EXPECT_EQ(doc.CurrentPage().Height(), 6);
    EXPECT_TRUE(log.Heard("size"));
}

TEST(Document, ModifiedFollowsPageEditsAndTheFlag) {
    CCellscribeDoc doc;
    doc.NewDocument(SizedOptions(4, 2));
    EXPECT_FALSE(doc.IsModified());
    CAnsiPage& page = doc.CurrentPage();
    page.UndoLog().BeginStep(0, 0);
    page.UndoLog().RecordCell(0, 0);
    page.SetByte(0, 0, 'x');
    EXPECT_TRUE(doc.IsModified());
    doc.SetModifiedFlag(false);
    EXPECT_TRUE(doc.IsModified()); // the page still differs from its saved state
    page.MarkSaved(false);
    EXPECT_FALSE(doc.IsModified());
}

TEST(Document, FileTitleIsTheNameWithoutFolder) {
    CCellscribeDoc doc;
    EXPECT_EQ(doc.FileTitle(), "");
    ScratchDir dir;
    std::string error;
    ASSERT_TRUE(doc.Save(dir.File("pic.ans"), AnsiOutputOptions(), &error)) << error;
    EXPECT_EQ(doc.FileTitle(), "pic.ans");
}

TEST(Document, ObserverRemovedHearsNothing) {
    CCellscribeDoc doc;
    MakeMarked(doc, 2);
    LogObserver log;
    doc.AddObserver(&log);
    doc.AddObserver(&log); // added once only
    doc.NextFrame();
    std::size_t heard = log.log.size();
    EXPECT_EQ(std::count(log.log.begin(), log.log.end(), "select 1"), 1);
    doc.RemoveObserver(&log);
    doc.PreviousFrame();
    EXPECT_EQ(log.log.size(), heard);
}

TEST(Document, PageOutsideTheFramesIsRefused) {
    CCellscribeDoc doc;
    doc.NewDocument(DocumentOptions{});
    ASSERT_EQ(doc.FrameCount(), 1);
    EXPECT_NO_THROW(doc.Page(0));
    EXPECT_THROW(doc.Page(1), std::out_of_range);
    EXPECT_THROW(doc.Page(-1), std::out_of_range);
}

TEST(Document, CellsChangedReachesObserversOnlyForRealFramesAndCells) {
    struct Log : IDocumentObserver {
        std::vector<std::pair<int, CellRect>> seen;
        void OnCellsChanged(int frame, const CellRect& cells) override {
            seen.emplace_back(frame, cells);
        }
    } log;
    CCellscribeDoc doc;
    doc.NewDocument(DocumentOptions{});
    doc.AddObserver(&log);
    doc.NotifyCellsChanged(0, CellRect{1, 2, 3, 2});
    doc.NotifyCellsChanged(0, CellRect{});
    doc.NotifyCellsChanged(4, CellRect::Cell(0, 0));
    doc.RemoveObserver(&log);
    ASSERT_EQ(log.seen.size(), 1u);
    EXPECT_EQ(log.seen[0].first, 0);
    EXPECT_EQ(log.seen[0].second, (CellRect{1, 2, 3, 2}));
}
