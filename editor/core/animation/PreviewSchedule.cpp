#include "animation/PreviewSchedule.h"

#include <algorithm>

CPreviewSchedule::CPreviewSchedule(std::vector<int> timings, int timingBase, int startFrame,
                                   long long now)
    : timings_(std::move(timings)), base_(timingBase), start_(now) {
    const int last = std::max(static_cast<int>(timings_.size()) - 1, 0);
    frame_ = std::clamp(startFrame, 0, last);
    delay_ = DelayOf(frame_) + kStartExtraMs;
}

long long CPreviewSchedule::DelayOf(int frame) const {
    if (frame < 0 || frame >= static_cast<int>(timings_.size())) return 0;
    return static_cast<long long>(std::max(timings_[frame], 0)) * base_;
}

CPreviewSchedule::Step CPreviewSchedule::Poll(long long now) {
    if (now - start_ <= delay_) return kStay;
    if (frame_ + 1 >= static_cast<int>(timings_.size())) return kFinished;
    ++frame_;
    start_ = now;
    delay_ = DelayOf(frame_);
    return kAdvance;
}
