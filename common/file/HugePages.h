// Advice for large buffers that are about to be filled: the kernel is asked to
// back them with huge pages, so filling 100 MB costs a few dozen page faults
// instead of tens of thousands. Only a wish: without it pages stay small.
#pragma once

#include <cstddef>

namespace file {

// Buffers smaller than this are left alone; they fault in quickly anyway.
constexpr std::size_t kHugePageAdviceFrom = std::size_t(4) << 20;

// Advises the whole huge pages inside [p, p + n). Call it on memory that is
// allocated but not yet touched; the bytes themselves are not changed.
void AdviseHugePages(const void* p, std::size_t n);

} // namespace file
