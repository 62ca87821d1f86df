// Where the floating character box goes: dragged near the view's right edge
// it snaps there and stays attached (following the view at its vertical
// offset); dragged against the main window's right edge it snaps outside
// it and moves along with the window. Screen pixels throughout.
#pragma once

#include <optional>

struct BoxRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int Right() const { return left + width; }
    bool operator==(const BoxRect& o) const {
        return left == o.left && top == o.top && width == o.width && height == o.height;
    }
};

class CCharBoxAttach {
  public:
    static constexpr int kSnapDistance = 28;
    // The attached box's right edge stands this far right of the view's.
    static constexpr int kGap = 2;

    bool attached = true; // "AttachCharBox"
    int attachType = 0;   // "AttachType": 1 follows the main window's right edge
    int attachOffset = 0; // box top minus view top

    // The box's place while it is dragged to `box`.
    BoxRect Drag(BoxRect box, int viewRight, int viewTop, int mainRight);
    // The view changed size or the main window moved by `mainMovedBy`
    // pixels horizontally: the box's new place, or nothing to do.
    std::optional<BoxRect> Follow(const BoxRect& box, int viewRight, int viewTop,
                                  int mainMovedBy) const;
    // At the first activation: the offset from where the box stands now.
    void RecordOffset(const BoxRect& box, int viewTop);
};
