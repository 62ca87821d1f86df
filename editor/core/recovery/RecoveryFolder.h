// The recovery copies in the user's settings folder ("Recovery"): each run
// of the editor writes one file named after its process and start, and holds
// a lock on a file beside it for as long as it runs. A copy whose lock nobody
// holds was left by a run that crashed or was killed.
#pragma once

#include <string>
#include <vector>

class CRecoveryFolder {
  public:
    static constexpr const char* kFolderName = "Recovery";
    static constexpr const char* kExtension = ".recovery";

    explicit CRecoveryFolder(const std::string& settingsDirectory);
    // Releases the lock; the copy stays unless RemoveOwn was called.
    ~CRecoveryFolder();
    CRecoveryFolder(const CRecoveryFolder&) = delete;
    CRecoveryFolder& operator=(const CRecoveryFolder&) = delete;

    const std::string& Folder() const { return folder_; }
    // Creates the folder and takes this run's lock. False (with the reason)
    // when the folder cannot be made or written.
    bool Claim(std::string* error);
    bool Claimed() const { return lockFd_ >= 0; }
    // This run's copy (valid after Claim).
    const std::string& OwnPath() const { return ownPath_; }
    void RemoveOwn();

    // The copies of runs that are gone, oldest name first; never this run's.
    std::vector<std::string> Orphans() const;
    // Makes an orphan this run's own copy (moved over OwnPath), so it is kept
    // until this run saves or exits cleanly. False when it cannot be moved.
    bool Adopt(const std::string& orphan);
    // Removes an orphan and its lock file.
    static void Discard(const std::string& orphan);

  private:
    std::string folder_;
    std::string ownPath_;
    std::string lockPath_;
    int lockFd_ = -1;
};
