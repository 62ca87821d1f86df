#include "MappedText.h"

#include "AnsiFile.h"

#include "file/FileLimits.h"
#include "file/InputFile.h"

#include <atomic>
#include <csignal>
#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

namespace slim {
namespace {

// The one guarded mapping, read by the fault handler.
std::atomic<char*> gBase{nullptr};
std::atomic<std::size_t> gLength{0};
std::atomic<bool> gChanged{false};
struct sigaction gPrevious;

void OnBusError(int signal, siginfo_t* info, void* context) {
    char* base = gBase.load();
    char* at = static_cast<char*>(info->si_addr);
    const std::size_t length = gLength.load();
    if (base && at >= base && at < base + length) {
        // Zero pages from the faulting page to the mapping's end; the read
        // that faulted is then simply done again.
        const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
        char* from = base + (static_cast<std::size_t>(at - base) / page) * page;
        if (::mmap(from, static_cast<std::size_t>(base + length - from), PROT_READ,
                   MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) != MAP_FAILED) {
            gChanged.store(true);
            return;
        }
    }
    // Not ours: the fault is taken again under what was there before.
    ::sigaction(SIGBUS, &gPrevious, nullptr);
    (void)signal;
    (void)context;
}

} // namespace

CMappedText::Result CMappedText::Open(const std::string& path, std::size_t minBytes,
                                      std::string& reason) {
    Close();
    std::size_t size = 0;
    file::ReadStatus status;
    const int fd = file::OpenRegularFile(path, file::kMaxInputBytes, size, status, &reason);
    if (fd < 0) return Result::Unreadable;
    char* expected = nullptr;
    if (size < minBytes || size == 0 || gBase.load() != nullptr) {
        ::close(fd);
        return Result::NotMapped;
    }
    void* p = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
    ::close(fd);
    if (p == MAP_FAILED) return Result::NotMapped;
    base_ = static_cast<char*>(p);
    length_ = size;
    // Guarded before the first read: the zero search below touches every page.
    if (!gBase.compare_exchange_strong(expected, base_)) {
        ::munmap(base_, length_);
        base_ = nullptr;
        return Result::NotMapped;
    }
    gLength.store(length_);
    gChanged.store(false);
    struct sigaction action = {};
    action.sa_sigaction = OnBusError;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    if (::sigaction(SIGBUS, &action, &gPrevious) != 0) {
        gBase.store(nullptr);
        ::munmap(base_, length_);
        base_ = nullptr;
        return Result::NotMapped;
    }
    text_ = CutAtZero(std::string_view(base_, length_));
    return Result::Mapped;
}

bool CMappedText::Changed() const {
    return base_ && gChanged.load();
}

void CMappedText::Close() {
    if (!base_) return;
    ::sigaction(SIGBUS, &gPrevious, nullptr);
    gBase.store(nullptr);
    ::munmap(base_, length_);
    base_ = nullptr;
    text_ = {};
}

CMappedText::~CMappedText() {
    Close();
}

} // namespace slim
