// A growable byte buffer that never zero-fills: the optimiser's passes and the
// HTML converter write every byte they keep, and a 100 MB text should not pay
// for clearing memory first. Large buffers are mappings of their own, grown by
// remapping rather than copying, and asked for huge pages, so a 100 MB text
// costs a few hundred page faults instead of tens of thousands.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <sys/mman.h>
#include <string_view>
#include <utility>

namespace slim {

class ByteBuffer {
  public:
    ByteBuffer() = default;
    ByteBuffer(const ByteBuffer&) = delete;
    ByteBuffer& operator=(const ByteBuffer&) = delete;
    ByteBuffer(ByteBuffer&& o) noexcept { Swap(o); }
    ByteBuffer& operator=(ByteBuffer&& o) noexcept {
        if (this != &o) {
            ByteBuffer gone(std::move(*this));
            Swap(o);
        }
        return *this;
    }
    ~ByteBuffer() { Release(); }

    char* data() { return data_; }
    const char* data() const { return data_; }
    std::size_t size() const { return size_; }
    std::size_t capacity() const { return capacity_; }
    bool empty() const { return size_ == 0; }
    std::string_view view() const { return {data_, size_}; }

    // Room for at least n bytes in all; the contents are kept.
    void Reserve(std::size_t n) {
        if (n <= capacity_) return;
        if (n < kMapFrom) {
            void* p = std::realloc(data_, n);
            if (!p) throw std::bad_alloc();
            data_ = static_cast<char*>(p);
            capacity_ = n;
            return;
        }
        const std::size_t bytes = (n + kHugePage - 1) / kHugePage * kHugePage;
        void* p;
        if (mapped_) {
            p = ::mremap(data_, capacity_, bytes, MREMAP_MAYMOVE);
        } else {
            p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            if (p != MAP_FAILED) {
                if (size_) std::memcpy(p, data_, size_);
                std::free(data_);
            }
        }
        if (p == MAP_FAILED) throw std::bad_alloc();
        ::madvise(p, bytes, MADV_HUGEPAGE); // only a wish: without it pages are small
        data_ = static_cast<char*>(p);
        capacity_ = bytes;
        mapped_ = true;
    }
    // Room for n more bytes, growing by half again so appends stay linear.
    void ReserveMore(std::size_t n) {
        if (size_ + n > capacity_) Reserve(size_ + n + (size_ + n) / 2);
    }
    // The new bytes beyond the old size are left as they were: the caller writes them.
    void Resize(std::size_t n) {
        Reserve(n);
        size_ = n;
    }
    void Clear() { size_ = 0; }

    // Unchecked writes at the end; the caller has reserved the room.
    char* end() { return data_ + size_; }
    void Grow(std::size_t n) { size_ += n; }

    void Append(const char* p, std::size_t n) {
        ReserveMore(n);
        if (n) std::memcpy(data_ + size_, p, n);
        size_ += n;
    }
    void Append(std::string_view s) { Append(s.data(), s.size()); }
    // Append for the short runs between escape sequences: with 16 bytes
    // readable before `limit`, a run of up to 16 is one fixed-size move.
    void AppendFrom(const char* p, std::size_t n, const char* limit) {
        ReserveMore(n + 16);
        if (n <= 16 && limit - p >= 16)
            std::memcpy(data_ + size_, p, 16);
        else if (n)
            std::memcpy(data_ + size_, p, n);
        size_ += n;
    }
    void Swap(ByteBuffer& o) noexcept {
        std::swap(data_, o.data_);
        std::swap(size_, o.size_);
        std::swap(capacity_, o.capacity_);
        std::swap(mapped_, o.mapped_);
    }

  private:
    static constexpr std::size_t kMapFrom = std::size_t(8) << 20;
    static constexpr std::size_t kHugePage = std::size_t(2) << 20;

    void Release() {
        if (mapped_)
            ::munmap(data_, capacity_);
        else
            std::free(data_);
    }

    char* data_ = nullptr;
    std::size_t size_ = 0, capacity_ = 0;
    bool mapped_ = false;
};

} // namespace slim
