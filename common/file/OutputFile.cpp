#include "file/OutputFile.h"

#include "file/FileReason.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace file {

namespace {

constexpr std::size_t kBufferBytes = 64 * 1024;
constexpr int kMaxLinkHops = 40;
constexpr std::size_t kEarlyWritebackBytes = std::size_t(8) << 20;

// A file-size limit must end a save with an error, not kill the program by
// signal with a temporary file left behind: ignored, the write fails EFBIG.
void IgnoreFileSizeSignal() {
    static const bool done = [] {
        std::signal(SIGXFSZ, SIG_IGN);
        return true;
    }();
    (void)done;
}

bool WriteAll(int fd, const char* p, std::size_t n) {
    while (n > 0) {
        const ssize_t w = ::write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}

// The descriptor a standard-stream name stands for, or -1. Opening
// /dev/stdout anew would truncate a redirected file or fail on a socket;
// writing to the descriptor itself keeps the shell's redirection.
int StandardStreamFd(const std::string& path) {
    if (path == "/dev/stdout") return STDOUT_FILENO;
    if (path == "/dev/stderr") return STDERR_FILENO;
    for (const char* prefix : {"/dev/fd/", "/proc/self/fd/"}) {
        const std::string p = prefix;
        if (path.compare(0, p.size(), p) != 0 || path.size() == p.size() ||
            path.size() > p.size() + 6)
            continue;
        int fd = 0;
        for (std::size_t i = p.size(); i < path.size(); ++i) {
            if (path[i] < '0' || path[i] > '9') return -1;
            fd = fd * 10 + (path[i] - '0');
        }
        return fd;
    }
    return -1;
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Follows symbolic links by hand, so that a link to a file that does not
// exist yet still names where the new file goes.
bool ResolveLinks(const std::string& path, std::string& target, int& error) {
    target = path;
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        struct stat st;
        if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
        std::string link(4096, '\0');
        const ssize_t n = ::readlink(target.c_str(), &link[0], link.size());
        if (n < 0) {
            error = errno;
            return false;
        }
        link.resize(static_cast<std::size_t>(n));
        target = (!link.empty() && link[0] == '/') ? link : FolderOf(target) + "/" + link;
    }
    error = ELOOP;
    return false;
}

// Six random letters or digits.
std::string RandomSuffix() {
    static const char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    unsigned char raw[6];
    if (::getrandom(raw, sizeof raw, 0) != static_cast<ssize_t>(sizeof raw))
        for (unsigned char& c : raw)
            c = static_cast<unsigned char>(std::rand());
    std::string s;
    for (unsigned char c : raw)
        s += kChars[c % (sizeof kChars - 1)];
    return s;
}

// The temporary file's name: short, so that any valid target name still
// leaves a valid temporary name, and hidden from folder listings (fonts,
// language files and plug-ins are all found by listing a folder).
std::string TemporaryName(const std::string& folder) {
    return folder + "/.cs" + RandomSuffix();
}

} // namespace

COutputFile::~COutputFile() {
    Abort();
}

bool COutputFile::Open(const std::string& path, std::string* reason) {
    Abort();
    IgnoreFileSizeSignal();
    error_ = 0;
    failure_.clear();
    buffer_.clear();
    written_ = synced_ = 0;
    direct_ = anonymous_ = keepOwner_ = false;
    tempName_.clear();
    auto fail = [&](std::string text) {
        if (reason) *reason = std::move(text);
        return false;
    };

    if (path.empty()) return fail(ErrnoReason(ENOENT));
    const int stream = StandardStreamFd(path);
    if (stream >= 0) {
        fd_ = ::fcntl(stream, F_DUPFD_CLOEXEC, 0);
        if (fd_ < 0) return fail(ErrnoReason(errno));
        direct_ = open_ = true;
        return true;
    }

    int error = 0;
    if (!ResolveLinks(path, target_, error)) return fail(ErrnoReason(error));
    struct stat st;
    const bool exists = ::stat(target_.c_str(), &st) == 0;
    if (!exists && errno != ENOENT) return fail(ErrnoReason(errno));
    if (exists && (S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode))) {
        // Replacing /dev/null or a FIFO by a regular file is never wanted.
        fd_ = ::open(target_.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
        if (fd_ < 0) return fail(ErrnoReason(errno));
        direct_ = open_ = true;
        return true;
    }
    if (exists && !S_ISREG(st.st_mode)) return fail(KindReason(st.st_mode));
    if (exists) {
        // Root may write anything; a file without write bits is still
        // meant to stay as it is.
        if ((st.st_mode & 0222) == 0 || ::access(target_.c_str(), W_OK) != 0)
            return fail("it is read-only");
        mode_ = st.st_mode & 07777;
        keepOwner_ = ::geteuid() == 0;
        uid_ = st.st_uid;
        gid_ = st.st_gid;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode_ = 0666 & ~mask;
    }
    if (!OpenTemporary(FolderOf(target_), reason)) return false;
    open_ = true;
    return true;
}

bool COutputFile::OpenTemporary(const std::string& folder, std::string* reason) {
    // An unnamed file leaves nothing behind whatever ends the program,
    // SIGKILL included; it gets its name only when the save is complete.
    if (::access("/proc/self/fd", X_OK) == 0) {
        fd_ = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
        if (fd_ >= 0) {
            anonymous_ = true;
            return true;
        }
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
            if (reason) *reason = ErrnoReason(errno);
            return false;
        }
    }
    std::string name = folder + "/.csXXXXXX";
    fd_ = ::mkostemp(&name[0], O_CLOEXEC);
    if (fd_ < 0) {
        if (reason) *reason = ErrnoReason(errno);
        return false;
    }
    tempName_ = name;
    return true;
}

bool COutputFile::Fail(int error) {
    if (error_ == 0 && failure_.empty()) error_ = error;
    return false;
}

bool COutputFile::Flush() {
    if (buffer_.empty()) return true;
    const bool ok = WriteAll(fd_, buffer_.data(), buffer_.size());
    if (ok) Written(buffer_.size());
    buffer_.clear();
    return ok || Fail(errno);
}

void COutputFile::Written(std::size_t n) {
    written_ += n;
    // A large save starts its write-back as it goes, so the sync before the
    // rename waits for the last stretch only. Only a hint: a failure here
    // shows up at the sync.
    if (direct_) return;
    if (written_ - synced_ >= kEarlyWritebackBytes) {
        ::sync_file_range(fd_, static_cast<off_t>(synced_), static_cast<off_t>(written_ - synced_),
                          SYNC_FILE_RANGE_WRITE);
        synced_ = written_;
    }
}

bool COutputFile::Write(std::string_view bytes) {
    if (!open_ || error_ != 0 || !failure_.empty()) return false;
    if (buffer_.size() + bytes.size() <= kBufferBytes) {
        buffer_.append(bytes);
        return true;
    }
    if (!Flush()) return false;
    if (bytes.size() >= kBufferBytes) {
        if (!WriteAll(fd_, bytes.data(), bytes.size())) return Fail(errno);
        Written(bytes.size());
        return true;
    }
    buffer_.append(bytes);
    return true;
}

bool COutputFile::Publish() {
    if (keepOwner_) (void)!::fchown(fd_, uid_, gid_);
    if (::fchmod(fd_, mode_) != 0) return Fail(errno);
    if (::fsync(fd_) != 0) return Fail(errno);
    if (anonymous_) {
        const std::string proc = "/proc/self/fd/" + std::to_string(fd_);
        const std::string folder = FolderOf(target_);
        for (int attempt = 0;; ++attempt) {
            tempName_ = TemporaryName(folder);
            if (::linkat(AT_FDCWD, proc.c_str(), AT_FDCWD, tempName_.c_str(), AT_SYMLINK_FOLLOW) ==
                0)
                break;
            const int error = errno;
            tempName_.clear();
            if (error != EEXIST || attempt >= 100) return Fail(error);
        }
    }
    const int closed = ::close(fd_);
    const int closeError = errno;
    fd_ = -1;
    if (closed != 0) return Fail(closeError);
    if (::rename(tempName_.c_str(), target_.c_str()) != 0) return Fail(errno);
    tempName_.clear();
    return true;
}

bool COutputFile::Commit(std::string* reason) {
    bool ok = open_ && error_ == 0 && failure_.empty() && Flush();
    if (ok && direct_) {
        const int closed = ::close(fd_);
        fd_ = -1;
        ok = closed == 0 || errno == EINTR || Fail(errno);
    } else if (ok) {
        ok = Publish();
    }
    if (!ok && reason)
        *reason = !failure_.empty() ? failure_ : ErrnoReason(error_ != 0 ? error_ : EIO);
    if (ok) open_ = false;
    Abort();
    return ok;
}

void COutputFile::Abort() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!tempName_.empty()) ::unlink(tempName_.c_str());
    tempName_.clear();
    buffer_.clear();
    open_ = false;
}

bool WriteWholeFile(const std::string& path, std::string_view bytes, std::string* reason) {
    COutputFile out;
    if (!out.Open(path, reason)) return false;
    out.Write(bytes);
    return out.Commit(reason);
}

} // namespace file
