// The animation bar's selection rules: click, Shift, Ctrl and the pending click.
#include <gtest/gtest.h>

#include "animation/FrameSelection.h"

namespace {

using Frames = std::vector<int>;

TEST(FrameSelection, StartsWithTheFirstFrame) {
    CFrameSelection s;
    EXPECT_EQ(s.Entries(), Frames{0});
    EXPECT_EQ(s.PendingClick(), CFrameSelection::kNone);
}

TEST(FrameSelection, PlainClickOnAnUnselectedFrameSelectsAndSwitches) {
    CFrameSelection s;
    EXPECT_EQ(s.LeftPress(3, false, false), 3);
    EXPECT_EQ(s.Entries(), Frames{3});
    EXPECT_EQ(s.LeftRelease(false), CFrameSelection::kNone);
}

TEST(FrameSelection, ShiftClickSelectsTheRangeFromTheLastSelected) {
    CFrameSelection s;
    s.LeftPress(5, false, false);
    EXPECT_EQ(s.LeftPress(2, true, false), CFrameSelection::kNone);
    EXPECT_EQ(s.Entries(), (Frames{2, 3, 4, 5}));
}

TEST(FrameSelection, CtrlClickOnTheOnlySelectedFrameKeepsIt) {
    CFrameSelection s;
    s.LeftPress(4, false, false);
    s.LeftPress(4, false, true);
    EXPECT_EQ(s.LeftRelease(true), CFrameSelection::kNone);
    EXPECT_EQ(s.Entries(), Frames{4});
}

TEST(FrameSelection, CtrlClickAddsAndDeselectsOnRelease) {
    CFrameSelection s;
    s.LeftPress(1, false, false);
    s.LeftPress(3, false, true);
    s.LeftPress(4, false, true);
    EXPECT_EQ(s.Entries(), (Frames{1, 3, 4}));
    // Pressing a selected one only holds it back; the release takes it out.
    s.LeftPress(3, false, true);
    EXPECT_EQ(s.PendingClick(), 3);
    EXPECT_EQ(s.Entries(), (Frames{1, 3, 4}));
    s.LeftRelease(true);
    EXPECT_EQ(s.Entries(), (Frames{1, 4}));
}

TEST(FrameSelection, PlainClickOnASelectedFrameWaitsForTheRelease) {
    CFrameSelection s;
    s.LeftPress(1, false, false);
    s.LeftPress(2, false, true);
    EXPECT_EQ(s.LeftPress(2, false, false), CFrameSelection::kNone);
    EXPECT_EQ(s.Entries(), (Frames{1, 2})); // still both, a drag could start
    EXPECT_EQ(s.LeftRelease(false), 2);
    EXPECT_EQ(s.Entries(), Frames{2});
}

TEST(FrameSelection, ADragCancelsThePendingClick) {
    CFrameSelection s;
    s.LeftPress(1, false, false);
    s.LeftPress(2, false, true);
    s.LeftPress(1, false, false);
    s.CancelPending();
    EXPECT_EQ(s.LeftRelease(false), CFrameSelection::kNone);
    EXPECT_EQ(s.Entries(), (Frames{1, 2}));
}

TEST(FrameSelection, RightPressSelectsOnlyAnUnselectedFrame) {
    CFrameSelection s;
    s.LeftPress(1, false, false);
    s.LeftPress(2, false, true);
    EXPECT_EQ(s.RightPress(2), CFrameSelection::kNone);
    EXPECT_EQ(s.Entries(), (Frames{1, 2}));
    EXPECT_EQ(s.RightPress(5), 5);
    EXPECT_EQ(s.Entries(), Frames{5});
}

TEST(FrameSelection, SortedAndClamped) {
    CFrameSelection s;
    s.LeftPress(6, false, false);
    s.LeftPress(2, false, true);
    s.LeftPress(4, false, true);
    EXPECT_EQ(s.Sorted(), (Frames{2, 4, 6}));
    s.Clamp(5);
    EXPECT_EQ(s.Entries(), (Frames{2, 4}));
    s.Clamp(1);
    EXPECT_EQ(s.Entries(), Frames{0});
}

} // namespace
