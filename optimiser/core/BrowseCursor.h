// The files found by Browse directory and which one is shown, with the
// enabled state of Previous and Next.
#pragma once

#include <string>
#include <vector>

namespace slim {

class BrowseCursor {
  public:
    // A new list starts at its first file: Next on, Previous off. An empty
    // list turns both off and keeps the old files.
    void Reset(std::vector<std::string> files);

    // Each returns true when it moved; the caller then loads Current().
    bool Next();
    bool Previous();

    const std::string& Current() const { return files_[index_]; }
    int Index() const { return index_; }
    int Count() const { return static_cast<int>(files_.size()); }
    bool NextEnabled() const { return next_; }
    bool PreviousEnabled() const { return previous_; }

  private:
    std::vector<std::string> files_;
    int index_ = 0;
    bool next_ = false, previous_ = false;
};

} // namespace slim
