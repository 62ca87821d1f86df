// The numbers of blink tags as printf's "%.5d" writes them, counted up in
// decimal: a page numbers its tags one after another, so each next number is
// a carry or two instead of a division per digit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace slim {
namespace html {

class BlinkIdCounter {
  public:
    // Room a caller moves text() in one go: at most 20 digits, then slack.
    static constexpr std::size_t kBlock = 24;

    explicit BlinkIdCounter(std::uint64_t k = 0) { Set(k); }

    void Set(std::uint64_t k) {
        char reversed[20];
        int n = 0;
        do {
            reversed[n++] = static_cast<char>('0' + k % 10);
            k /= 10;
        } while (k);
        while (n < 5)
            reversed[n++] = '0';
        std::memset(digits_, 0, sizeof digits_);
        for (int i = 0; i < n; ++i)
            digits_[i] = reversed[n - 1 - i];
        length_ = static_cast<std::size_t>(n);
    }

    void Next() {
        std::size_t i = length_;
        while (i > 0 && digits_[i - 1] == '9')
            digits_[--i] = '0';
        if (i > 0) {
            ++digits_[i - 1];
            return;
        }
        // All nines: one digit more.
        std::memmove(digits_ + 1, digits_, length_);
        digits_[0] = '1';
        ++length_;
    }

    // The digits, followed by slack up to kBlock bytes.
    const char* text() const { return digits_; }
    std::size_t length() const { return length_; }

  private:
    char digits_[kBlock];
    std::size_t length_ = 0;
};

} // namespace html
} // namespace slim
