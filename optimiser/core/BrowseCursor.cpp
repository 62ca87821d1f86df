#include "BrowseCursor.h"

namespace slim {

void BrowseCursor::Reset(std::vector<std::string> files) {
    if (files.empty()) {
        next_ = previous_ = false;
        return;
    }
    files_ = std::move(files);
    index_ = 0;
    next_ = true; // even with one file; Next then does nothing
    previous_ = false;
}

bool BrowseCursor::Next() {
    if (index_ >= Count() - 1) return false;
    ++index_;
    if (index_ == Count() - 1) next_ = false;
    if (index_ == 1) previous_ = true;
    return true;
}

bool BrowseCursor::Previous() {
    if (index_ <= 0) return false;
    --index_;
    if (index_ == 0) previous_ = false;
    // Leaving the last file makes Next useful again, also when that brings us
    // back to the first of two files.
    if (Count() == index_ + 2) next_ = true;
    return true;
}

} // namespace slim
