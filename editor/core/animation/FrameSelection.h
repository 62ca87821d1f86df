// The animation bar's frame selection and its mouse rules: click, Shift for a
// range, Ctrl to add or remove, and the pending click that holds back a
// selection change until the button is released, so that several selected
// frames can still be dragged together.
#pragma once

#include <vector>

class CFrameSelection {
  public:
    static constexpr int kNone = -1;

    // Entries in the order they were selected.
    const std::vector<int>& Entries() const { return entries_; }
    // Ascending, without repeats.
    std::vector<int> Sorted() const;
    bool Contains(int index) const;
    int PendingClick() const { return pending_; }

    void SelectOnly(int index);
    // first, first + 1, ... for `count` frames (after a drop).
    void SelectRun(int first, int count);
    // Drops entries at or beyond frameCount; an emptied selection becomes frame 0.
    void Clamp(int frameCount);

    // Left button down on frame `row`. Returns the frame to switch to, or kNone.
    int LeftPress(int row, bool shift, bool ctrl);
    // Left button up. Returns the frame to switch to, or kNone.
    int LeftRelease(bool ctrl);
    // Right button down on frame `row`. Returns the frame to switch to, or kNone.
    int RightPress(int row);
    // A drag started: the press no longer waits for its release.
    void CancelPending() { pending_ = kNone; }

  private:
    std::vector<int> entries_{0};
    int pending_ = kNone;
};
