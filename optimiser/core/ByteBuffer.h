// A growable byte buffer that never zero-fills: the optimiser's passes and the
// HTML converter write every byte they keep, and a 100 MB text should not pay
// for clearing memory first. Large blocks grow by realloc, which the C library
// does by remapping pages rather than copying them.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string_view>
#include <utility>

namespace slim {

class ByteBuffer {
  public:
    ByteBuffer() = default;
    ByteBuffer(const ByteBuffer&) = delete;
    ByteBuffer& operator=(const ByteBuffer&) = delete;
    ByteBuffer(ByteBuffer&& o) noexcept : data_(o.data_), size_(o.size_), capacity_(o.capacity_) {
        o.data_ = nullptr;
        o.size_ = o.capacity_ = 0;
    }
    ByteBuffer& operator=(ByteBuffer&& o) noexcept {
        if (this != &o) {
            std::free(data_);
            data_ = o.data_;
            size_ = o.size_;
            capacity_ = o.capacity_;
            o.data_ = nullptr;
            o.size_ = o.capacity_ = 0;
        }
        return *this;
    }
    ~ByteBuffer() { std::free(data_); }

    char* data() { return data_; }
    const char* data() const { return data_; }
    std::size_t size() const { return size_; }
    std::size_t capacity() const { return capacity_; }
    bool empty() const { return size_ == 0; }
    std::string_view view() const { return {data_, size_}; }

    // Room for at least n bytes in all; the contents are kept.
    void Reserve(std::size_t n) {
        if (n <= capacity_) return;
        void* p = std::realloc(data_, n);
        if (!p) throw std::bad_alloc();
        data_ = static_cast<char*>(p);
        capacity_ = n;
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
    void Swap(ByteBuffer& o) noexcept {
        std::swap(data_, o.data_);
        std::swap(size_, o.size_);
        std::swap(capacity_, o.capacity_);
    }

  private:
    char* data_ = nullptr;
    std::size_t size_ = 0, capacity_ = 0;
};

} // namespace slim
