#include "textfile/TextFile.h"

#include "gbk/Gbk.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace textfile {

namespace {

struct Fd {
    int fd = -1;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

std::uint8_t Byte(std::string_view s, std::size_t i) {
    return static_cast<std::uint8_t>(s[i]);
}

bool WriteAll(int fd, const char* p, std::size_t n) {
    while (n > 0) {
        ssize_t w = ::write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}

// The file a write to `path` must replace: the target of a symbolic link,
// so that renaming over it does not turn the link into a plain file.
std::string ResolveTarget(const std::string& path) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), &std::free);
    return real ? std::string(real.get()) : path;
}

} // namespace

ReadStatus ReadFileBytes(const std::string& path, std::string& bytes, std::size_t maxBytes) {
    bytes.clear();
    Fd f;
    f.fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (f.fd < 0)
        return (errno == ENOENT || errno == ENOTDIR) ? ReadStatus::Missing : ReadStatus::Failed;
    struct stat st;
    if (::fstat(f.fd, &st) != 0 || !S_ISREG(st.st_mode)) return ReadStatus::Failed;
    if (st.st_size < 0 || static_cast<std::uint64_t>(st.st_size) > maxBytes)
        return ReadStatus::Failed;
    bytes.resize(static_cast<std::size_t>(st.st_size));
    std::size_t used = 0;
    // The size from fstat is only a hint: the file may grow or shrink while
    // it is read, so read to the end but never past the bound.
    for (;;) {
        if (used == bytes.size()) {
            // Most files end where fstat said: a one-byte probe tells before
            // the buffer is doubled (and the new half zero-filled) for nothing.
            char probe;
            ssize_t r = ::read(f.fd, &probe, 1);
            if (r == 0) break;
            if (r < 0 && errno == EINTR) continue;
            if (r < 0 || bytes.size() >= maxBytes) {
                bytes.clear();
                return ReadStatus::Failed;
            }
            std::size_t grow = bytes.size() < 4096 ? 4096 : bytes.size();
            bytes.resize(bytes.size() +
                         (grow < maxBytes - bytes.size() ? grow : maxBytes - bytes.size()));
            bytes[used++] = probe;
            continue;
        }
        ssize_t r = ::read(f.fd, &bytes[used], bytes.size() - used);
        if (r < 0) {
            if (errno == EINTR) continue;
            bytes.clear();
            return ReadStatus::Failed;
        }
        if (r == 0) break;
        used += static_cast<std::size_t>(r);
    }
    bytes.resize(used);
    return ReadStatus::Ok;
}

bool WriteFileAtomic(const std::string& path, std::string_view bytes) {
    const std::string target = ResolveTarget(path);
    const std::size_t slash = target.rfind('/');
    const std::string dir =
        slash == std::string::npos ? "." : target.substr(0, slash == 0 ? 1 : slash);
    const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    if (base.empty()) return false;

    // A dot name keeps the temporary file out of folder listings (fonts,
    // language files and plug-ins are all found by listing a folder).
    std::string temp = dir + "/." + base + ".XXXXXX";
    Fd f;
    f.fd = ::mkstemp(&temp[0]);
    if (f.fd < 0) return false;

    mode_t mode;
    struct stat st;
    if (::stat(target.c_str(), &st) == 0) {
        mode = st.st_mode & 07777;
    } else {
        mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    bool ok = ::fchmod(f.fd, mode) == 0 && WriteAll(f.fd, bytes.data(), bytes.size()) &&
              ::fsync(f.fd) == 0;
    ok = (::close(f.fd) == 0) && ok;
    f.fd = -1;
    if (ok) ok = ::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) ::unlink(temp.c_str());
    return ok;
}

TextKind DetectTextKind(std::string_view bytes) {
    const std::size_t size = bytes.size();
    if (size >= 2 && Byte(bytes, 0) == 0xFF && Byte(bytes, 1) == 0xFE) return TextKind::Utf16LEMark;
    if (size >= 2 && Byte(bytes, 0) == 0xFE && Byte(bytes, 1) == 0xFF) return TextKind::Utf16BEMark;
    if (size < 4 || size % 2 != 0) return TextKind::Bytes;
    // Both UTF-16 rules below need zero bytes; most files have none.
    if (bytes.find('\0') == std::string_view::npos) return TextKind::Bytes;

    // Stand-in for a statistical Unicode test. CP936 text never holds a zero
    // byte, while UTF-16 text with any ASCII in it (line ends, escape codes,
    // blanks) has a zero in the high byte of each such unit. So: count the
    // units that look like ASCII in either byte order, and call the text
    // UTF-16 when at least two units and a quarter of all units look like
    // ASCII in one order. Zero units are allowed only as trailing padding; a
    // zero unit in the middle means binary data, left to the byte rule.
    std::size_t units = 0, asciiLE = 0, asciiBE = 0;
    bool sawZeroUnit = false;
    for (std::size_t i = 0; i + 1 < size; i += 2) {
        const std::uint8_t lo = Byte(bytes, i), hi = Byte(bytes, i + 1);
        if (lo == 0 && hi == 0) {
            sawZeroUnit = true;
            continue;
        }
        if (sawZeroUnit) return TextKind::Bytes;
        ++units;
        if (hi == 0)
            ++asciiLE;
        else if (lo == 0)
            ++asciiBE;
    }
    if (asciiLE >= 2 && asciiLE * 4 >= units && asciiLE >= asciiBE) return TextKind::Utf16LE;
    if (asciiBE >= 2 && asciiBE * 4 >= units && asciiBE > asciiLE) return TextKind::Utf16BE;
    return TextKind::Bytes;
}

std::string DecodeText(std::string_view bytes) {
    const TextKind kind = DetectTextKind(bytes);
    if (kind == TextKind::Bytes) return std::string(bytes.substr(0, bytes.find('\0')));

    // Only a real byte-order mark is dropped. A text recognised by its zero
    // bytes starts with its first character, and dropping two bytes there
    // would lose it.
    const bool marked = kind == TextKind::Utf16LEMark || kind == TextKind::Utf16BEMark;
    const bool bigEndian = kind == TextKind::Utf16BEMark || kind == TextKind::Utf16BE;
    const std::size_t start = marked ? 2 : 0;
    std::u16string units;
    units.reserve((bytes.size() - start) / 2);
    for (std::size_t i = start; i + 1 < bytes.size(); i += 2) {
        const std::uint8_t a = Byte(bytes, i), b = Byte(bytes, i + 1);
        const char16_t u = bigEndian ? char16_t((a << 8) | b) : char16_t((b << 8) | a);
        // The text is a C string on the way in as well: it ends at U+0000.
        if (u == 0) break;
        units.push_back(u);
    }
    return gbk::FromUtf16(units);
}

bool ReadTextFile(const std::string& path, std::string& text) {
    text.clear();
    std::string bytes;
    if (ReadFileBytes(path, bytes, kMaxTextFileBytes) != ReadStatus::Ok) return false;
    text = DecodeText(bytes);
    return true;
}

} // namespace textfile
