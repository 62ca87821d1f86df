#include "charset/RecentChars.h"

#include <algorithm>

CRecentChars::CRecentChars() {
    for (int i = 0; i < kCount; ++i)
        chars_[i] = char16_t(u'A' + i);
}

bool CRecentChars::PushRecentChar(char16_t ch) {
    if (std::find(chars_.begin(), chars_.end(), ch) != chars_.end()) return false;
    std::copy_backward(chars_.begin(), chars_.end() - 1, chars_.end());
    chars_[0] = ch;
    return true;
}
