// The recently used file list: most recent first, stored as "File1".."FileN"
// in section "Recent File List".
#pragma once

#include <string>
#include <vector>

namespace profile {
class CProfile;
}

class CRecentFileList {
  public:
    static constexpr const char* kSection = "Recent File List";
    static constexpr const char* kEntryFormat = "File%d";
    // The File menu has 16 command ids for the list (57616-57631).
    static constexpr int kMaxCapacity = 16;
    static constexpr int kDisplayLength = 30;

    explicit CRecentFileList(int capacity = 4);

    int Capacity() const { return capacity_; }
    int Size() const { return static_cast<int>(paths_.size()); }
    const std::string& Path(int index) const { return paths_[index]; }
    const std::vector<std::string>& Paths() const { return paths_; }

    // Puts the path first (moving it if present) and drops what falls off the end.
    void Add(const std::string& path);
    void Remove(int index);

    void ReadList(const profile::CProfile& profile);
    // Writes the entries and removes stale "File%d" keys beyond them.
    void WriteList(profile::CProfile& profile) const;

    // The name shown in the menu: the path, shortened to kDisplayLength
    // characters by keeping its end behind "...".
    static std::string DisplayName(const std::string& path);

  private:
    int capacity_;
    std::vector<std::string> paths_;
};
