#include "file/InputFile.h"

#include "file/FileLimits.h"
#include "file/FileReason.h"
#include "file/HugePages.h"
#include "workers/Workers.h"

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace file {

namespace {

struct Fd {
    int fd = -1;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

bool Fail(std::string* reason, std::string text) {
    if (reason) *reason = std::move(text);
    return false;
}

// The reason as text and, when asked for, as data.
void FailSystem(std::string* reason, FileFailure* failure, int error) {
    Fail(reason, ErrnoReason(error));
    if (failure) *failure = {FileFailure::Kind::System, error, 0, 0};
}

void FailKind(std::string* reason, FileFailure* failure, mode_t mode) {
    Fail(reason, KindReason(mode));
    if (failure) *failure = {FileFailure::Kind::NotRegular, 0, mode, 0};
}

void FailOverLimit(std::string* reason, FileFailure* failure, std::uint64_t limit) {
    Fail(reason, OverLimitReason(limit));
    if (failure) *failure = {FileFailure::Kind::OverLimit, 0, 0, limit};
}

// One read, retried on EINTR: bytes read, 0 at the end, -1 on error.
ssize_t ReadSome(int fd, char* into, std::size_t room) {
    for (;;) {
        const ssize_t r = ::read(fd, into, room);
        if (r >= 0 || errno != EINTR) return r;
    }
}

// Reads to the end into `bytes`, never past `maxBytes`. The `sizeHint` bytes
// a regular file announces are read in place; anything else (a pipe, a file
// that grew) is appended piece by piece, so memory grows with what really
// arrives and the untouched room of a growing string costs nothing.
bool ReadToEnd(int fd, std::size_t maxBytes, std::size_t sizeHint, std::string& bytes,
               std::string* reason) {
    auto failed = [&](std::string why) {
        bytes.clear();
        bytes.shrink_to_fit();
        return Fail(reason, std::move(why));
    };
    const std::size_t expected = sizeHint < maxBytes ? sizeHint : maxBytes;
    bytes.clear();
    bytes.reserve(expected);
    AdviseHugePages(bytes.data(), expected);
    bytes.assign(expected, '\0');
    std::size_t used = 0;
    while (used < bytes.size()) {
        const ssize_t r = ReadSome(fd, &bytes[used], bytes.size() - used);
        if (r < 0) return failed(ErrnoReason(errno));
        if (r == 0) {
            bytes.resize(used); // the file shrank while it was read
            return true;
        }
        used += static_cast<std::size_t>(r);
    }
    char chunk[65536];
    for (;;) {
        const ssize_t r = ReadSome(fd, chunk, sizeof chunk);
        if (r < 0) return failed(ErrnoReason(errno));
        if (r == 0) return true;
        if (static_cast<std::size_t>(r) > maxBytes - bytes.size())
            return failed(OverLimitReason(maxBytes));
        bytes.append(chunk, static_cast<std::size_t>(r));
    }
}

// Where the program allows workers, shares of a large file are read by a few
// threads: the memory the bytes go into is fresh, and much of the cost is
// the kernel providing its pages.
constexpr std::size_t kParallelReadFrom = std::size_t(16) << 20;

// Reads [from, to) of the file at its offsets; the bytes read (fewer when
// the file ended first), or -1 with the error in `error`.
long long ReadShare(int fd, char* into, std::size_t from, std::size_t to, int& error) {
    std::size_t at = from;
    while (at < to) {
        ssize_t r;
        do
            r = ::pread(fd, into + at, to - at, static_cast<off_t>(at));
        while (r < 0 && errno == EINTR);
        if (r < 0) {
            error = errno;
            return -1;
        }
        if (r == 0) break;
        at += static_cast<std::size_t>(r);
    }
    return static_cast<long long>(at - from);
}

// The first `expected` bytes into `bytes`, in shares when large. False with
// the error; a file that ended early leaves the bytes it had.
bool ReadExpected(int fd, std::size_t expected, CReadBuffer& bytes, int& error) {
    const int count = expected < kParallelReadFrom ? 1 : workers::Allowed();
    std::vector<long long> got(static_cast<std::size_t>(count), 0);
    std::vector<int> errors(static_cast<std::size_t>(count), 0);
    workers::RunShares(count, [&](int k) {
        const workers::Share share = workers::ShareOf(expected, k, count);
        got[k] = ReadShare(fd, bytes.data(), share.from, share.to, errors[k]);
    });
    // The bytes up to the first share that came short.
    std::size_t size = 0;
    for (int k = 0; k < count; ++k) {
        if (got[k] < 0) {
            error = errors[k];
            return false;
        }
        size += static_cast<std::size_t>(got[k]);
        const workers::Share share = workers::ShareOf(expected, k, count);
        if (share.from + static_cast<std::size_t>(got[k]) < share.to) break; // the file shrank
    }
    bytes.SetSize(size);
    return true;
}

} // namespace

ReadStatus ReadRegularFile(const std::string& path, std::size_t maxBytes, CReadBuffer& bytes,
                           std::string* reason, FileFailure* failure) {
    bytes.Release();
    std::size_t size = 0;
    ReadStatus status;
    Fd f;
    f.fd = OpenRegularFile(path, maxBytes, size, status, reason, failure);
    if (f.fd < 0) return status;
    auto failed = [&](int error) {
        bytes.Release();
        FailSystem(reason, failure, error);
        return ReadStatus::Failed;
    };
    // The size is only a hint: the file may grow or shrink while it is read.
    const std::size_t expected = size < maxBytes ? size : maxBytes;
    bytes.Reserve(expected);
    int error = 0;
    if (!ReadExpected(f.fd, expected, bytes, error)) return failed(error);
    if (bytes.size() < expected) return ReadStatus::Ok;
    // Whatever the file grew by since, read on from where the shares ended.
    if (::lseek(f.fd, static_cast<off_t>(bytes.size()), SEEK_SET) < 0) return failed(errno);
    char chunk[65536];
    for (;;) {
        const ssize_t r = ReadSome(f.fd, chunk, sizeof chunk);
        if (r < 0) return failed(errno);
        if (r == 0) return ReadStatus::Ok;
        if (static_cast<std::size_t>(r) > maxBytes - bytes.size()) {
            bytes.Release();
            FailOverLimit(reason, failure, maxBytes);
            return ReadStatus::Failed;
        }
        bytes.Append(chunk, static_cast<std::size_t>(r));
    }
}

int OpenRegularFile(const std::string& path, std::size_t maxBytes, std::size_t& size,
                    ReadStatus& status, std::string* reason, FileFailure* failure) {
    size = 0;
    status = ReadStatus::Failed;
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a
    // writer for ever, before the type check below could refuse it.
    Fd f;
    f.fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (f.fd < 0) {
        const int error = errno;
        FailSystem(reason, failure, error);
        if (error == ENOENT || error == ENOTDIR) status = ReadStatus::Missing;
        return -1;
    }
    struct stat st;
    if (::fstat(f.fd, &st) != 0) {
        FailSystem(reason, failure, errno);
        return -1;
    }
    if (!S_ISREG(st.st_mode)) {
        FailKind(reason, failure, st.st_mode);
        return -1;
    }
    if (st.st_size < 0 || static_cast<std::uint64_t>(st.st_size) > maxBytes) {
        FailOverLimit(reason, failure, maxBytes);
        return -1;
    }
    const int flags = ::fcntl(f.fd, F_GETFL);
    if (flags >= 0) ::fcntl(f.fd, F_SETFL, flags & ~O_NONBLOCK);
    size = static_cast<std::size_t>(st.st_size);
    status = ReadStatus::Ok;
    const int fd = f.fd;
    f.fd = -1;
    return fd;
}

ReadStatus ReadRegularFile(const std::string& path, std::size_t maxBytes, std::string& bytes,
                           std::string* reason) {
    bytes.clear();
    std::size_t size = 0;
    ReadStatus status;
    Fd f;
    f.fd = OpenRegularFile(path, maxBytes, size, status, reason);
    if (f.fd < 0) return status;
    // The size is only a hint: the file may grow or shrink while it is read.
    return ReadToEnd(f.fd, maxBytes, size, bytes, reason) ? ReadStatus::Ok : ReadStatus::Failed;
}

bool ReadDescriptor(int fd, std::size_t maxBytes, std::string& bytes, std::string* reason) {
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        bytes.clear();
        return Fail(reason, ErrnoReason(errno));
    }
    if (S_ISDIR(st.st_mode)) {
        bytes.clear();
        return Fail(reason, KindReason(st.st_mode));
    }
    std::size_t hint = 0;
    if (S_ISREG(st.st_mode)) {
        // A redirected file says its size up front; refuse it before reading.
        if (st.st_size > 0 && static_cast<std::uint64_t>(st.st_size) > maxBytes) {
            bytes.clear();
            return Fail(reason, OverLimitReason(maxBytes));
        }
        hint = static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 0);
    }
    return ReadToEnd(fd, maxBytes, hint, bytes, reason);
}

ReadStatus ReadInputOrStdin(const std::string& name, std::size_t maxBytes, std::string& bytes,
                            std::string* reason) {
    if (name == "-")
        return ReadDescriptor(STDIN_FILENO, maxBytes, bytes, reason) ? ReadStatus::Ok
                                                                     : ReadStatus::Failed;
    return ReadRegularFile(name, maxBytes, bytes, reason);
}

} // namespace file
