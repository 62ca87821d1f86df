#include <gtest/gtest.h>

#include "charset/CharBoxAttach.h"

namespace {

// A view whose client area ends at x = 800 and starts at y = 100; the main
// window's right edge is at 1000. The box is 200 x 300.
constexpr int kViewRight = 800, kViewTop = 100, kMainRight = 1000;

TEST(CharBoxAttach, DraggingNearTheViewEdgeSnapsAndAttaches) {
    struct Case {
        int boxRight;
        bool attached;
        int left;
    };
    const Case cases[] = {
        {802, true, 602}, {830, true, 602}, {774, true, 602}, {831, false, 631}, {773, false, 573},
    };
    for (const Case& c : cases) {
        CCharBoxAttach attach;
        const BoxRect box =
            attach.Drag({c.boxRight - 200, 150, 200, 300}, kViewRight, kViewTop, kMainRight);
        EXPECT_EQ(attach.attached, c.attached) << c.boxRight;
        EXPECT_EQ(box.left, c.left) << c.boxRight;
        EXPECT_EQ(box.top, 150);
        if (c.attached) {
            EXPECT_EQ(attach.attachOffset, 50);
        }
    }
}

TEST(CharBoxAttach, DraggingAgainstTheMainWindowEdgeFollowsTheWindow) {
    CCharBoxAttach attach;
    const BoxRect box = attach.Drag({1020, 150, 200, 300}, kViewRight, kViewTop, kMainRight);
    EXPECT_FALSE(attach.attached);
    EXPECT_EQ(attach.attachType, 1);
    EXPECT_EQ(box.left, 1000);
    const auto moved = attach.Follow(box, kViewRight + 40, kViewTop, 40);
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->left, 1040);
    EXPECT_FALSE(attach.Follow(box, kViewRight, kViewTop, 0)) << "nothing moved";
}

TEST(CharBoxAttach, AttachedBoxFollowsTheView) {
    CCharBoxAttach attach;
    const BoxRect box = attach.Drag({600, 180, 200, 300}, kViewRight, kViewTop, kMainRight);
    ASSERT_TRUE(attach.attached);
    const auto moved = attach.Follow(box, 900, 120, 0);
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->left, 702);
    EXPECT_EQ(moved->top, 200);
    EXPECT_FALSE(attach.Follow(*moved, 900, 120, 0));

    CCharBoxAttach loose;
    loose.attached = false;
    EXPECT_FALSE(loose.Follow(box, 900, 120, 50)) << "neither attached nor following";
}

TEST(CharBoxAttach, RecordOffsetOnlyWhenAttached) {
    CCharBoxAttach attach;
    attach.RecordOffset({0, 130, 200, 300}, kViewTop);
    EXPECT_EQ(attach.attachOffset, 30);
    attach.attached = false;
    attach.RecordOffset({0, 170, 200, 300}, kViewTop);
    EXPECT_EQ(attach.attachOffset, 30);
}

} // namespace
