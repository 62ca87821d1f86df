#include "AnsiFile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace slim {

std::string_view CutAtZero(std::string_view bytes) {
    const void* zero = std::memchr(bytes.data(), 0, bytes.size());
    return zero ? bytes.substr(0, static_cast<const char*>(zero) - bytes.data()) : bytes;
}

namespace {

void CutBufferAtZero(ByteBuffer& text) {
    text.Resize(CutAtZero(text.view()).size());
}

} // namespace

LoadStatus LoadAnsiFile(const std::string& path, ByteBuffer& text) {
    text.Clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return LoadStatus::Unreadable;
    struct stat st;
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    // One byte more than the length, so a file that grew is still read to its end.
    text.Reserve(regular ? static_cast<std::size_t>(st.st_size) + 1 : 1 << 16);
    bool failed = false;
    for (;;) {
        if (text.size() == text.capacity()) text.ReserveMore(text.capacity() / 2 + 4096);
        const ssize_t n = ::read(fd, text.end(), text.capacity() - text.size());
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            // A folder opens on Linux but fails on the first read.
            failed = true;
            break;
        }
        text.Grow(static_cast<std::size_t>(n));
    }
    ::close(fd);
    if (failed) return LoadStatus::Unreadable;
    if (text.empty()) return LoadStatus::Empty;
    CutBufferAtZero(text);
    return LoadStatus::Loaded;
}

LoadStatus LoadAnsiFile(const std::string& path, std::string& text) {
    ByteBuffer bytes;
    const LoadStatus status = LoadAnsiFile(path, bytes);
    if (status == LoadStatus::Loaded) text.assign(bytes.data(), bytes.size());
    return status;
}

bool LoadAnsiStream(std::istream& in, ByteBuffer& text) {
    text.Clear();
    constexpr std::size_t kBlock = 1 << 20;
    for (;;) {
        text.ReserveMore(kBlock);
        in.read(text.end(), static_cast<std::streamsize>(kBlock));
        text.Grow(static_cast<std::size_t>(in.gcount()));
        if (!in) break;
    }
    if (in.bad()) return false;
    CutBufferAtZero(text);
    return true;
}

bool SaveFileAtomically(const std::string& path, std::string_view bytes) {
    std::string tmp = path + ".XXXXXX";
    int fd = ::mkstemp(&tmp[0]);
    if (fd < 0) return false;
    bool ok = true;
    std::size_t done = 0;
    // In blocks: one write of a few hundred megabytes holds the file's lock
    // through all the kernel's dirty-page throttling.
    constexpr std::size_t kBlock = std::size_t(1) << 20;
    while (ok && done < bytes.size()) {
        const std::size_t n = bytes.size() - done < kBlock ? bytes.size() - done : kBlock;
        ssize_t w = ::write(fd, bytes.data() + done, n);
        if (w <= 0)
            ok = false;
        else
            done += static_cast<std::size_t>(w);
    }
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    // mkstemp makes the file 0600; a saved picture should look like any other file.
    if (ok) {
        mode_t mask = ::umask(0);
        ::umask(mask);
        ::chmod(tmp.c_str(), 0666 & ~mask);
    }
    if (ok && std::rename(tmp.c_str(), path.c_str()) != 0) ok = false;
    if (!ok) std::remove(tmp.c_str());
    return ok;
}

} // namespace slim
