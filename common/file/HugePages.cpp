#include "file/HugePages.h"

#include <cstdint>
#include <sys/mman.h>

namespace file {

namespace {
constexpr std::uintptr_t kHugePage = std::uintptr_t(2) << 20;
}

void AdviseHugePages(const void* p, std::size_t n) {
    if (p == nullptr || n < kHugePageAdviceFrom) return;
    // Only whole huge pages inside the buffer: the memory around it may
    // belong to other allocations.
    const std::uintptr_t begin =
        (reinterpret_cast<std::uintptr_t>(p) + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(p) + n) & ~(kHugePage - 1);
    if (end <= begin) return;
    ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

} // namespace file
