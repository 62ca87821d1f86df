#include "file/ReadBuffer.h"

#include <algorithm>
#include <cstring>

#include "file/HugePages.h"

namespace file {

void CReadBuffer::Reserve(std::size_t n) {
    if (n <= capacity_) return;
    // new char[] leaves the bytes as the allocator hands them over.
    std::unique_ptr<char[]> bigger(new char[n]);
    AdviseHugePages(bigger.get(), n);
    if (size_ > 0) std::memcpy(bigger.get(), data_.get(), size_);
    data_ = std::move(bigger);
    capacity_ = n;
}

void CReadBuffer::Append(const char* p, std::size_t n) {
    if (size_ + n > capacity_) Reserve(std::max(size_ + n, capacity_ * 2));
    std::memcpy(data_.get() + size_, p, n);
    size_ += n;
}

void CReadBuffer::Release() {
    data_.reset();
    size_ = capacity_ = 0;
}

} // namespace file
