// The write end of a pass: a cursor into a ByteBuffer kept in locals, so the
// pass's many small writes do not make the compiler reload the buffer's size
// after each one (a char store may alias anything in memory).
#pragma once

#include "ByteBuffer.h"

#include <cstddef>
#include <cstring>

namespace slim {

class PassOutput {
  public:
    // Empties `buffer` and writes into it; Finish sets its size.
    PassOutput(ByteBuffer& buffer, std::size_t expected) : buffer_(buffer) {
        buffer_.Clear();
        buffer_.Reserve(expected);
        Take();
    }

    // The cursor, with room for n bytes from it.
    char* Room(std::size_t n) {
        if (static_cast<std::size_t>(end_ - at_) < n) MakeRoom(n);
        return at_;
    }
    void Advance(std::size_t n) { at_ += n; }
    // A run of text; with 16 bytes readable before `limit`, a run of up to 16
    // is one fixed-size move.
    void Copy(const char* p, std::size_t n, const char* limit) {
        char* d = Room(n + 16);
        if (n <= 16 && limit - p >= 16)
            std::memcpy(d, p, 16);
        else if (n)
            std::memcpy(d, p, n);
        at_ += n;
    }
    std::size_t size() const { return static_cast<std::size_t>(at_ - begin_); }
    const char* data() const { return begin_; }
    void Truncate(std::size_t n) { at_ = begin_ + n; }
    void Finish() { buffer_.Resize(size()); }

  private:
    void Take() {
        begin_ = buffer_.data();
        at_ = begin_ + buffer_.size();
        end_ = begin_ + buffer_.capacity();
    }
    void MakeRoom(std::size_t n) {
        buffer_.Resize(size());
        buffer_.ReserveMore(n);
        Take();
    }

    ByteBuffer& buffer_;
    char* begin_ = nullptr;
    char* at_ = nullptr;
    char* end_ = nullptr;
};

} // namespace slim
