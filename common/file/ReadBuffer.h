// The bytes of an input read whole, in memory that is not zero-filled
// before the read fills it: for a large file the filling is most of the cost.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

namespace file {

class CReadBuffer {
  public:
    const char* data() const { return data_.get(); }
    char* data() { return data_.get(); }
    std::size_t size() const { return size_; }
    std::string_view View() const { return std::string_view(data_.get(), size_); }

    // Room for `n` bytes in all; the bytes held stay, new room holds nothing yet.
    void Reserve(std::size_t n);
    // The size, within the room; bytes past the old size are whatever was written there.
    void SetSize(std::size_t n) { size_ = n < capacity_ ? n : capacity_; }
    // Appends, growing the room by at least doubling.
    void Append(const char* p, std::size_t n);
    // Empty, the memory given back.
    void Release();

  private:
    std::unique_ptr<char[]> data_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

} // namespace file
