// Moving and copying frames as the animation bar's drag and drop does.
#include "DocHelpers.h"

namespace {

TEST(FrameDrop, MoveInsertsTheSelectionAsOneBlock) {
    struct Row {
        const char* name;
        std::vector<int> selected;
        int mark;
        const char* order;
        int first; // new index of the block's first frame, -1 nothing moved
        bool modified;
    } rows[] = {
        {"1 and 3 to mark 4", {3, 1}, 4, "acbde", 2, true},
        {"to the front", {2, 4}, 0, "ceabd", 0, true},
        {"to the end", {0}, 5, "bcdea", 4, true},
        {"onto itself", {2}, 2, "abcde", 2, false},
        {"right after itself", {2}, 3, "abcde", 2, false},
        {"repeats and strays ignored", {1, 1, 9, -3}, 0, "bacde", 0, true},
        {"mark beyond the end is clamped", {0}, 99, "bcdea", 4, true},
        {"nothing valid", {7}, 0, "abcde", -1, false},
    };
    for (const Row& r : rows) {
        CCellscribeDoc doc;
        MakeMarked(doc, 5);
        doc.SetModifiedFlag(false);
        EXPECT_EQ(doc.MoveFrames(r.selected, r.mark), r.first) << r.name;
        EXPECT_EQ(Marks(doc), r.order) << r.name;
        EXPECT_EQ(doc.IsModified(), r.modified) << r.name;
    }
}

TEST(FrameDrop, MoveKeepsTheCurrentIndexAndShowsThePageNowThere) {
    CCellscribeDoc doc;
    FakeCaret caret;
    doc.SetCaretHost(&caret);
    MakeMarked(doc, 5);
    doc.SwitchToFrame(1, true, true);
    caret.x = 3;
    caret.y = 1;
    LogObserver log;
    doc.AddObserver(&log);
    doc.MoveFrames({1, 3}, 4);
    EXPECT_EQ(doc.CurrentFrame(), 1);
    EXPECT_EQ(doc.CurrentPage().Byte(0, 0), 'c');
    EXPECT_TRUE(log.Heard("reload"));
    EXPECT_TRUE(log.Heard("shown 1"));
    // The page that was being edited kept the view's caret.
    EXPECT_EQ(doc.Page(2).Byte(0, 0), 'b');
    EXPECT_EQ(doc.Page(2).caretX, 3);
    EXPECT_EQ(doc.Page(2).caretY, 1);
    doc.RemoveObserver(&log);
}

TEST(FrameDrop, CopyInsertsCopiesAtTheMarkAndShowsTheFirst) {
    struct Row {
        const char* name;
        std::vector<int> selected;
        int mark;
        const char* order;
    } rows[] = {
        {"two copies in the middle", {3, 0}, 2, "abadcde"},
        {"at the front", {4}, 0, "eabcde"},
        {"at the end", {1, 2}, 5, "abcdebc"},
    };
    for (const Row& r : rows) {
        CCellscribeDoc doc;
        MakeMarked(doc, 5);
        doc.SetModifiedFlag(false);
        ASSERT_TRUE(doc.CopyFrames(r.selected, r.mark)) << r.name;
        EXPECT_EQ(Marks(doc), r.order) << r.name;
        EXPECT_EQ(doc.CurrentFrame(), r.mark) << r.name;
        EXPECT_TRUE(doc.IsModified()) << r.name;
        // A copy carries its source's timing and is a page of its own.
        const char source = static_cast<char>(doc.Page(r.mark).Byte(0, 0));
        EXPECT_EQ(doc.Page(r.mark).timing, source - 'a' + 1) << r.name;
        doc.Page(r.mark).SetByte(0, 0, 'z');
        EXPECT_NE(Marks(doc).find(source), std::string::npos) << r.name;
    }
}

TEST(FrameDrop, CopyBeforeTheCurrentFrameStoresTheCaretInTheEditedPage) {
    CCellscribeDoc doc;
    FakeCaret caret;
    doc.SetCaretHost(&caret);
    MakeMarked(doc, 5);
    doc.SwitchToFrame(3, true, true);
    caret.x = 1;
    caret.y = 1;
    ASSERT_TRUE(doc.CopyFrames({0}, 1));
    // Frame 'd' is now at index 4 and took the caret; the copy of 'a' is current.
    EXPECT_EQ(doc.Page(4).Byte(0, 0), 'd');
    EXPECT_EQ(doc.Page(4).caretX, 1);
    EXPECT_EQ(doc.Page(4).caretY, 1);
    EXPECT_EQ(doc.CurrentFrame(), 1);
    EXPECT_EQ(doc.CurrentPage().Byte(0, 0), 'a');
    EXPECT_EQ(doc.Page(3).Byte(0, 0), 'c');
    EXPECT_EQ(doc.Page(3).caretX, 0); // the neighbour that took index 3 is untouched
}

} // namespace
