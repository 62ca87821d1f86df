#include "AnsiFile.h"

#include "file/FileLimits.h"
#include "file/FileReason.h"
#include "file/InputFile.h"
#include "workers/Workers.h"
#include "file/OutputFile.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace slim {

std::string_view CutAtZero(std::string_view bytes) {
    const void* zero = std::memchr(bytes.data(), 0, bytes.size());
    return zero ? bytes.substr(0, static_cast<const char*>(zero) - bytes.data()) : bytes;
}

namespace {

void CutBufferAtZero(ByteBuffer& text, std::size_t* afterZero = nullptr) {
    const std::size_t kept = CutAtZero(text.view()).size();
    if (afterZero) *afterZero = text.size() - kept;
    text.Resize(kept);
}

bool Fail(std::string* reason, std::string why) {
    if (reason) *reason = std::move(why);
    return false;
}

// Fresh room for a large file, faulted in by the workers the program allows
// before the read fills it: most of a large read's cost is the kernel
// providing pages, and that shares out where one read() cannot.
void FaultInShares(char* room, std::size_t bytes) {
    constexpr std::size_t kFrom = std::size_t(16) << 20, kPage = 4096;
    const int shares = workers::Allowed();
    if (bytes < kFrom || shares < 2) return;
    workers::RunShares(shares, [&](int k) {
        const workers::Share share = workers::ShareOf(bytes, k, shares, kPage);
        for (std::size_t at = share.from; at < share.to; at += kPage)
            room[at] = 0;
    });
}

// A descriptor read to its end within the input bound, cut at its first zero
// byte; `sizeHint` is the length the file announced.
bool ReadDescriptorInto(int fd, std::size_t sizeHint, ByteBuffer& text, std::string* reason,
                        std::size_t* afterZero) {
    text.Clear();
    const std::size_t limit = file::kMaxInputBytes;
    // One byte more than the length, so the end of a file that did not grow
    // is seen without a second round of room.
    text.Reserve((sizeHint < limit ? sizeHint : limit) + 1);
    FaultInShares(text.data(), text.capacity());
    for (;;) {
        if (text.size() == text.capacity()) {
            if (text.size() > limit) {
                text.Clear();
                return Fail(reason, file::OverLimitReason(limit));
            }
            text.ReserveMore(text.capacity() / 2 + 4096);
        }
        const ssize_t n = ::read(fd, text.end(), text.capacity() - text.size());
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            text.Clear();
            return Fail(reason, file::ErrnoReason(error));
        }
        text.Grow(static_cast<std::size_t>(n));
    }
    if (text.size() > limit) {
        text.Clear();
        return Fail(reason, file::OverLimitReason(limit));
    }
    CutBufferAtZero(text, afterZero);
    return true;
}

} // namespace

LoadStatus LoadAnsiFile(const std::string& path, std::string& text, std::string* reason) {
    std::string bytes;
    if (file::ReadRegularFile(path, file::kMaxInputBytes, bytes, reason) != file::ReadStatus::Ok)
        return LoadStatus::Unreadable;
    if (bytes.empty()) return LoadStatus::Empty;
    text.assign(CutAtZero(bytes));
    return LoadStatus::Loaded;
}

LoadStatus LoadAnsiFile(const std::string& path, ByteBuffer& text, std::string* reason,
                        std::size_t* afterZero) {
    text.Clear();
    std::size_t size = 0;
    file::ReadStatus status;
    const int fd = file::OpenRegularFile(path, file::kMaxInputBytes, size, status, reason);
    if (fd < 0) return LoadStatus::Unreadable;
    const bool ok = ReadDescriptorInto(fd, size, text, reason, afterZero);
    ::close(fd);
    if (!ok) return LoadStatus::Unreadable;
    // An empty file is told apart from one that starts with a zero byte.
    if (text.empty() && size == 0) return LoadStatus::Empty;
    return LoadStatus::Loaded;
}

bool LoadAnsiStream(std::istream& in, ByteBuffer& text, std::string* reason,
                    std::size_t* afterZero) {
    text.Clear();
    constexpr std::size_t kBlock = 1 << 20;
    for (;;) {
        if (text.size() > file::kMaxInputBytes) {
            text.Clear();
            return Fail(reason, file::OverLimitReason(file::kMaxInputBytes));
        }
        text.ReserveMore(kBlock);
        in.read(text.end(), static_cast<std::streamsize>(kBlock));
        text.Grow(static_cast<std::size_t>(in.gcount()));
        if (!in) break;
    }
    if (in.bad()) return Fail(reason, "read error");
    if (text.size() > file::kMaxInputBytes) {
        text.Clear();
        return Fail(reason, file::OverLimitReason(file::kMaxInputBytes));
    }
    CutBufferAtZero(text, afterZero);
    return true;
}

bool SaveFileAtomically(const std::string& path, std::string_view bytes, std::string* reason) {
    return file::WriteWholeFile(path, bytes, reason);
}

std::string FileMessage(const char* message, const std::string& path, const std::string& reason) {
    return std::string(message) + " " + file::Printable(path) + ": " + reason;
}

} // namespace slim
