#include <gtest/gtest.h>

#include <string>

#include "settings/RecentFileList.h"

namespace {

// A path of `n` characters, each the UTF-8 text `unit`.
std::string Repeat(const std::string& unit, int n) {
    std::string s;
    for (int i = 0; i < n; ++i)
        s += unit;
    return s;
}

TEST(RecentFileList, DisplayNameKeepsTheEndOfLongPaths) {
    const int max = CRecentFileList::kDisplayLength;
    struct Row {
        const char* name;
        std::string path;
        std::string shown;
    } rows[] = {
        {"short stays", "/home/a.ans", "/home/a.ans"},
        {"exactly the length stays", Repeat("a", max), Repeat("a", max)},
        {"one longer is cut", "b" + Repeat("a", max), "..." + Repeat("a", max - 3)},
        // Characters count, not bytes: a Chinese character is three bytes of UTF-8.
        {"Chinese within the length", Repeat("\xe4\xb8\xad", max), Repeat("\xe4\xb8\xad", max)},
        {"Chinese cut on a character", Repeat("\xe4\xb8\xad", max + 5),
         "..." + Repeat("\xe4\xb8\xad", max - 3)},
        // Beyond the basic plane a character counts twice, as in a menu's text.
        {"four-byte characters count twice", Repeat("\xf0\x9f\x98\x80", max / 2 + 1),
         "..." + Repeat("\xf0\x9f\x98\x80", (max - 3) / 2)},
    };
    for (const Row& r : rows)
        EXPECT_EQ(CRecentFileList::DisplayName(r.path), r.shown) << r.name;
}

} // namespace
