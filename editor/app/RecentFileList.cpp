#include "app/RecentFileList.h"

#include <algorithm>
#include <cstdio>

#include <QString>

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

std::string CRecentFileList::DisplayName(const std::string& path) {
    const QString text = QString::fromLocal8Bit(path.c_str());
    if (text.size() <= kDisplayLength) return path;
    return ("..." + text.right(kDisplayLength - 3)).toLocal8Bit().toStdString();
}
