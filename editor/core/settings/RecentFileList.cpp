#include "settings/RecentFileList.h"

#include <algorithm>
#include <cstdio>

#include "profile/Profile.h"

namespace {
std::string EntryKey(int number) {
    char key[16];
    std::snprintf(key, sizeof key, CRecentFileList::kEntryFormat, number);
    return key;
}
} // namespace

CRecentFileList::CRecentFileList(int capacity) : capacity_(std::clamp(capacity, 1, kMaxCapacity)) {}

void CRecentFileList::Add(const std::string& path) {
    if (path.empty()) return;
    paths_.erase(std::remove(paths_.begin(), paths_.end(), path), paths_.end());
    paths_.insert(paths_.begin(), path);
    if (Size() > capacity_) paths_.resize(capacity_);
}

void CRecentFileList::Remove(int index) {
    if (index >= 0 && index < Size()) paths_.erase(paths_.begin() + index);
}

void CRecentFileList::ReadList(const profile::CProfile& profile) {
    paths_.clear();
    for (int i = 1; i <= capacity_; ++i) {
        std::string path = profile.GetString(kSection, EntryKey(i));
        if (!path.empty() && std::find(paths_.begin(), paths_.end(), path) == paths_.end())
            paths_.push_back(path);
    }
}

void CRecentFileList::WriteList(profile::CProfile& profile) const {
    for (int i = 0; i < Size(); ++i)
        profile.SetString(kSection, EntryKey(i + 1), paths_[i]);
    for (int i = Size() + 1; i <= kMaxCapacity; ++i)
        profile.DeleteKey(kSection, EntryKey(i));
}

namespace {
// Where each character of UTF-8 text starts, and how many UTF-16 units it
// takes (two beyond the basic plane), as a menu counts its length.
struct CharStart {
    std::size_t offset;
    int units;
};

std::vector<CharStart> Characters(const std::string& text) {
    std::vector<CharStart> chars;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        if ((b & 0xC0) == 0x80 && !chars.empty()) continue; // continuation byte
        chars.push_back({i, b >= 0xF0 ? 2 : 1});
    }
    return chars;
}
} // namespace

std::string CRecentFileList::DisplayName(const std::string& path) {
    const std::vector<CharStart> chars = Characters(path);
    int units = 0;
    for (const CharStart& c : chars)
        units += c.units;
    if (units <= kDisplayLength) return path;
    // Keep the end: the file name matters more than the folders.
    int kept = 0;
    std::size_t from = path.size();
    for (auto it = chars.rbegin(); it != chars.rend() && kept + it->units <= kDisplayLength - 3;
         ++it) {
        kept += it->units;
        from = it->offset;
    }
    return "..." + path.substr(from);
}
