// The numbers of blink tags as printf's "%.5d" writes them, counted up in
// decimal: a page numbers its tags one after another, so a next number is
// a step through a table of the last three digits, and only every
// thousandth one carries into the digits before them. (The digits are
// never changed a byte at a time just before being read in one move: that
// would stall the read until the byte store is done.)
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace slim {
namespace html {

// "000" to "999", each in four bytes.
struct LastThreeDigits {
    char text[1000][4];
    constexpr LastThreeDigits() : text() {
        for (int k = 0; k < 1000; ++k) {
            text[k][0] = static_cast<char>('0' + k / 100);
            text[k][1] = static_cast<char>('0' + k / 10 % 10);
            text[k][2] = static_cast<char>('0' + k % 10);
        }
    }
};
inline constexpr LastThreeDigits kLastThreeDigits{};

class BlinkIdCounter {
  public:
    // Bytes Write may store: at most 20 digits, then slack.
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
        last_ = (digits_[n - 3] - '0') * 100 + (digits_[n - 2] - '0') * 10 + (digits_[n - 1] - '0');
    }

    void Next() {
        if (++last_ < 1000) return;
        last_ = 0;
        std::memcpy(digits_ + length_ - 3, "000", 3);
        std::size_t i = length_ - 3;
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

    // The number at `w`, which has room for kBlock bytes; returns its length.
    std::size_t Write(char* w) const {
        std::memcpy(w, digits_, kBlock);
        std::memcpy(w + length_ - 3, kLastThreeDigits.text[last_], 4);
        return length_;
    }
    std::size_t length() const { return length_; }

  private:
    char digits_[kBlock]; // the last three only up to date at every thousandth
    std::size_t length_ = 0;
    int last_ = 0; // the number's last three digits
};

} // namespace html
} // namespace slim
