// Writing an output file. A regular file (or a new name) is saved
// atomically: the bytes go to a temporary file in the target's folder, which
// is renamed over the target only once everything is written, so a failed
// save leaves the old file whole and nothing beside it. A symbolic link is
// written through (the link stays, its target changes) and an existing
// target keeps its mode. A FIFO, a character device or one of the standard
// streams (/dev/stdout, /dev/fd/N) is written directly and never replaced.
#pragma once

#include <string>
#include <string_view>

namespace file {

class COutputFile {
  public:
    COutputFile() = default;
    // An output that was not committed is abandoned: the temporary file goes.
    ~COutputFile();
    COutputFile(const COutputFile&) = delete;
    COutputFile& operator=(const COutputFile&) = delete;

    // Prepares the output; false (with the reason) when `path` cannot be
    // written: a folder, a read-only file, a folder without write permission.
    bool Open(const std::string& path, std::string* reason = nullptr);
    // Buffered; after the first failure every call is false and Commit says why.
    bool Write(std::string_view bytes);
    // Finishes the output: flushes, syncs and renames the temporary file over
    // the target. False (with the reason) when anything failed.
    bool Commit(std::string* reason = nullptr);
    // Gives the output up; the target stays as it was (a direct output keeps
    // what was already written to it).
    void Abort();

    bool IsDirect() const { return direct_; }

  private:
    bool Flush();
    void Written(std::size_t n);
    bool Fail(int error);
    bool OpenTemporary(const std::string& folder, std::string* reason);
    bool Publish();

    int fd_ = -1;
    bool open_ = false;
    bool direct_ = false;
    bool anonymous_ = false; // O_TMPFILE: the temporary file has no name until Publish
    int error_ = 0;
    std::string failure_; // a reason that is not an error number
    std::string target_;  // the file renamed over (links resolved)
    std::string tempName_;
    unsigned mode_ = 0;
    bool keepOwner_ = false;
    unsigned uid_ = 0, gid_ = 0;
    std::string buffer_;
    std::size_t written_ = 0;
    std::size_t synced_ = 0;
};

// Writes `bytes` to `path` as COutputFile does; false with the reason.
bool WriteWholeFile(const std::string& path, std::string_view bytes, std::string* reason = nullptr);

} // namespace file
