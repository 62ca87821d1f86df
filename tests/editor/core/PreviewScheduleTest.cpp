// When the preview leaves each frame.
#include <gtest/gtest.h>

#include "animation/PreviewSchedule.h"

namespace {

// Polls once a millisecond from 0 and records when each frame was entered and
// when the schedule finished.
std::vector<std::pair<int, long long>> PlayOnce(std::vector<int> timings, int base, int start) {
    CPreviewSchedule schedule(std::move(timings), base, start, 0);
    std::vector<std::pair<int, long long>> shown{{schedule.Frame(), 0}};
    for (long long now = 0; now < 100000; ++now) {
        const auto step = schedule.Poll(now);
        if (step == CPreviewSchedule::kAdvance) shown.emplace_back(schedule.Frame(), now);
        if (step == CPreviewSchedule::kFinished) {
            shown.emplace_back(-1, now);
            break;
        }
    }
    return shown;
}

TEST(PreviewSchedule, FramesLastTheirTimingAndTheFirstEighteenMore) {
    // Delays: 2 x 10 + 18 = 38, then 30, then 10; a frame is left once more
    // than its delay has passed.
    const auto shown = PlayOnce({2, 3, 1}, 10, 0);
    const std::vector<std::pair<int, long long>> expected = {
        {0, 0}, {1, 39}, {2, 39 + 31}, {-1, 39 + 31 + 11}};
    EXPECT_EQ(shown, expected);
}

TEST(PreviewSchedule, TimingZeroIsLeftAsSoonAsTheClockMoves) {
    const auto shown = PlayOnce({1, 0, 0}, 200, 1);
    // The starting frame (1) has 18 ms; frame 2 has none.
    const std::vector<std::pair<int, long long>> expected = {{1, 0}, {2, 19}, {-1, 20}};
    EXPECT_EQ(shown, expected);
}

TEST(PreviewSchedule, StaysWhileTheDelayHasNotPassed) {
    CPreviewSchedule schedule({1, 1}, 100, 0, 1000);
    EXPECT_EQ(schedule.DelayMs(), 118);
    EXPECT_EQ(schedule.Poll(1118), CPreviewSchedule::kStay);
    EXPECT_EQ(schedule.Poll(1119), CPreviewSchedule::kAdvance);
    EXPECT_EQ(schedule.Frame(), 1);
    EXPECT_EQ(schedule.DelayMs(), 100);
    EXPECT_EQ(schedule.StartMs(), 1119);
}

TEST(PreviewSchedule, StartFrameIsClamped) {
    CPreviewSchedule schedule({1, 1, 1}, 10, 7, 0);
    EXPECT_EQ(schedule.Frame(), 2);
}

} // namespace
