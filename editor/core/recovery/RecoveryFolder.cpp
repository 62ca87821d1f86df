#include "recovery/RecoveryFolder.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "file/FileReason.h"

namespace {

constexpr const char* kLockExtension = ".lock";

std::string LockOf(const std::string& copy) {
    const std::string ext = CRecoveryFolder::kExtension;
    return copy.substr(0, copy.size() - ext.size()) + kLockExtension;
}

bool EndsWith(const std::string& s, const std::string& end) {
    return s.size() > end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// True when nobody holds the lock of `copy` (a missing lock file counts).
bool IsAbandoned(const std::string& copy) {
    const int fd = open(LockOf(copy).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return false;
    const bool free = flock(fd, LOCK_EX | LOCK_NB) == 0;
    close(fd); // releases what was just taken
    return free;
}

} // namespace

CRecoveryFolder::CRecoveryFolder(const std::string& settingsDirectory)
    : folder_(settingsDirectory + "/" + kFolderName) {}

CRecoveryFolder::~CRecoveryFolder() {
    if (lockFd_ < 0) return;
    // The lock file goes with a run that leaves no copy behind.
    if (access(ownPath_.c_str(), F_OK) != 0) unlink(lockPath_.c_str());
    close(lockFd_);
}

bool CRecoveryFolder::Claim(std::string* error) {
    if (lockFd_ >= 0) return true;
    if (mkdir(folder_.c_str(), 0700) != 0 && errno != EEXIST) {
        if (error) *error = file::ErrnoReason(errno);
        return false;
    }
    // Process, start and a count: unique even for two claims of one process.
    static int claims = 0;
    const std::string base = folder_ + "/" + std::to_string(getpid()) + "-" +
                             std::to_string(static_cast<long long>(time(nullptr))) + "-" +
                             std::to_string(++claims);
    lockPath_ = base + kLockExtension;
    ownPath_ = base + kExtension;
    const int fd = open(lockPath_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0 || flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (error) *error = file::ErrnoReason(errno);
        if (fd >= 0) close(fd);
        return false;
    }
    lockFd_ = fd;
    return true;
}

void CRecoveryFolder::RemoveOwn() {
    if (!ownPath_.empty()) unlink(ownPath_.c_str());
}

std::vector<std::string> CRecoveryFolder::Orphans() const {
    std::vector<std::string> found;
    DIR* dir = opendir(folder_.c_str());
    if (!dir) return found;
    while (const dirent* entry = readdir(dir)) {
        const std::string path = folder_ + "/" + entry->d_name;
        if (!EndsWith(path, kExtension) || path == ownPath_) continue;
        struct stat info {};
        if (lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
        if (IsAbandoned(path)) found.push_back(path);
    }
    closedir(dir);
    std::sort(found.begin(), found.end());
    return found;
}

bool CRecoveryFolder::Adopt(const std::string& orphan) {
    if (ownPath_.empty() || orphan == ownPath_) return false;
    if (rename(orphan.c_str(), ownPath_.c_str()) != 0) return false;
    if (LockOf(orphan) != lockPath_) unlink(LockOf(orphan).c_str());
    return true;
}

void CRecoveryFolder::Discard(const std::string& orphan) {
    unlink(orphan.c_str());
    unlink(LockOf(orphan).c_str());
}
