// When the preview leaves each frame: the starting frame stays its timing x
// base + 18 ms, every later one its timing x base, and a frame is left only
// once strictly more than its delay has passed. The clock is the caller's,
// so a test can run the schedule on a fake one.
#pragma once

#include <vector>

class IPreviewClock {
  public:
    virtual ~IPreviewClock() = default;
    // Milliseconds from any fixed origin, never decreasing.
    virtual long long NowMs() = 0;
};

class CPreviewSchedule {
  public:
    static constexpr int kStartExtraMs = 18;
    enum Step { kStay, kAdvance, kFinished };

    // `timings` of every frame; play from `startFrame` at time `now`.
    CPreviewSchedule(std::vector<int> timings, int timingBase, int startFrame, long long now);

    int Frame() const { return frame_; }
    long long DelayMs() const { return delay_; }
    // When the current frame was shown.
    long long StartMs() const { return start_; }
    // kAdvance: Frame() moved on to the next frame; kFinished: the last frame's
    // time is up; kStay: nothing to do yet.
    Step Poll(long long now);

  private:
    long long DelayOf(int frame) const;

    std::vector<int> timings_;
    int base_;
    int frame_;
    long long start_;
    long long delay_;
};
