#include "animation/FrameSelection.h"

#include <algorithm>

std::vector<int> CFrameSelection::Sorted() const {
    std::vector<int> sorted = entries_;
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    return sorted;
}

bool CFrameSelection::Contains(int index) const {
    return std::find(entries_.begin(), entries_.end(), index) != entries_.end();
}

void CFrameSelection::SelectOnly(int index) {
    entries_.assign(1, index);
}

void CFrameSelection::SelectRun(int first, int count) {
    entries_.clear();
    for (int i = 0; i < count; ++i)
        entries_.push_back(first + i);
}

void CFrameSelection::Clamp(int frameCount) {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [frameCount](int i) { return i < 0 || i >= frameCount; }),
                   entries_.end());
    if (entries_.empty()) entries_.push_back(0);
    if (pending_ >= frameCount) pending_ = kNone;
}

int CFrameSelection::LeftPress(int row, bool shift, bool ctrl) {
    pending_ = kNone;
    if (shift) {
        // The anchor is the frame selected last; the range replaces the selection.
        const int anchor = entries_.empty() ? row : entries_.back();
        entries_.clear();
        for (int i = std::min(anchor, row); i <= std::max(anchor, row); ++i)
            entries_.push_back(i);
        return kNone;
    }
    if (!ctrl) {
        if (Contains(row)) {
            pending_ = row;
            return kNone;
        }
        SelectOnly(row);
        return row;
    }
    if (entries_.size() > 1) {
        if (Contains(row))
            pending_ = row;
        else
            entries_.push_back(row);
    } else if (entries_.empty() || entries_.front() != row) {
        entries_.push_back(row);
    }
    // Ctrl on the only selected frame keeps it: a selection is never empty.
    return kNone;
}

int CFrameSelection::LeftRelease(bool ctrl) {
    const int pending = pending_;
    pending_ = kNone;
    if (pending == kNone) return kNone;
    if (ctrl) {
        entries_.erase(std::remove(entries_.begin(), entries_.end(), pending), entries_.end());
        if (entries_.empty()) entries_.push_back(pending);
        return kNone;
    }
    SelectOnly(pending);
    return pending;
}

int CFrameSelection::RightPress(int row) {
    if (Contains(row)) return kNone;
    SelectOnly(row);
    return row;
}
