// What the frame commands (delete, frame properties, export) ask of whoever
// holds the frame selection: the animation bar, or a stand-in without one.
#pragma once

#include <vector>

class IFrameSelection {
  public:
    virtual ~IFrameSelection() = default;
    // Selected frame indexes, ascending and without repeats.
    virtual std::vector<int> SelectedFrames() const = 0;
};
