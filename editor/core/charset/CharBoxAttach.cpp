#include "charset/CharBoxAttach.h"

#include <cstdlib>

BoxRect CCharBoxAttach::Drag(BoxRect box, int viewRight, int viewTop, int mainRight) {
    const int target = viewRight + kGap;
    attached = std::abs(box.Right() - target) <= kSnapDistance;
    if (attached) {
        box.left = target - box.width;
        attachOffset = box.top - viewTop;
    }
    if (std::abs(box.left - mainRight) <= kSnapDistance) {
        box.left = mainRight;
        attachType = 1;
    }
    return box;
}

std::optional<BoxRect> CCharBoxAttach::Follow(const BoxRect& box, int viewRight, int viewTop,
                                              int mainMovedBy) const {
    BoxRect moved = box;
    if (attached) {
        moved.left = viewRight + kGap - box.width;
        moved.top = viewTop + attachOffset;
    } else if (attachType == 1) {
        moved.left += mainMovedBy;
    } else {
        return std::nullopt;
    }
    if (moved == box) return std::nullopt;
    return moved;
}

void CCharBoxAttach::RecordOffset(const BoxRect& box, int viewTop) {
    if (attached) attachOffset = box.top - viewTop;
}
