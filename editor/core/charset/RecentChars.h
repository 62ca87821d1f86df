// The last 20 distinct characters inserted from the character box, newest
// first. Lives as long as the main window; it is not stored.
#pragma once

#include <array>

class CRecentChars {
  public:
    static constexpr int kCount = 20;

    // Starts with "A" to "T".
    CRecentChars();

    char16_t At(int index) const { return chars_[index]; }
    const std::array<char16_t, kCount>& All() const { return chars_; }
    // A character already listed changes nothing (false); otherwise it
    // becomes entry 0 and the last entry drops out.
    bool PushRecentChar(char16_t ch);

  private:
    std::array<char16_t, kCount> chars_;
};
