#include <gtest/gtest.h>

#include <string>

#include "page/AnsiPage.h"
#include "page/PackedAttr.h"
#include "page/TerminalCodes.h"

namespace {

packed::Attr P(CellAttr a) {
    return CAnsiPage::Pack(a);
}

CellAttr Look(int fg, int bg, int bold = 0, int font = 1) {
    CellAttr a;
    a.foreground = fg;
    a.background = bg;
    a.bold = bold;
    a.font = font;
    return a;
}

TEST(TerminalCodes, ChangeTable) {
    const std::string E = "\x1b\x1b[";
    CellAttr under = Look(7, 0);
    under.underline = 1;
    CellAttr everything = Look(3, 5, 1, 2);
    everything.underline = everything.blink = everything.reverse = 1;
    struct Case {
        const char* name;
        CellAttr prev, cur;
        bool forceReset;
        std::string expected;
    } cases[] = {
        {"same look says nothing", Look(7, 0), Look(7, 0), false, ""},
        {"colours only", Look(7, 0), Look(2, 4), false, E + "32;44m"},
        {"foreground only", Look(2, 4), Look(3, 4), false, E + "33m"},
        {"a flag on is added", Look(7, 0), Look(7, 0, 1), false, E + "1m"},
        {"a flag off resets and restates", Look(2, 4, 1), Look(2, 4), false, E + "0;32;44m"},
        {"reset to the default is a bare reset", under, Look(7, 0), false, E + "0m"},
        {"forced reset of the default", Look(7, 0), Look(7, 0), true, E + "0m"},
        {"every field after a reset", Look(7, 0), everything, true,
         E + "0;1;4;5;7;33;45m" + E + "2I"},
        {"font alone", Look(7, 0), Look(7, 0, 0, 3), false, E + "3I"},
        {"font 0 has no digit", Look(7, 0), Look(7, 0, 0, 0), false, E + "I"},
        {"a reset brings font 1 back", Look(7, 0, 1, 3), Look(7, 0, 0, 3), false,
         E + "0m" + E + "3I"},
        {"after a reset font 1 needs no code", Look(7, 0, 1, 2), Look(7, 0, 0, 1), false, E + "0m"},
    };
    for (const Case& c : cases) {
        std::string out = "x";
        terminal::AppendChange(out, P(c.prev), P(c.cur), c.forceReset);
        EXPECT_EQ(out, "x" + c.expected) << c.name;
        char buf[terminal::kMaxChangeBytes];
        EXPECT_EQ(terminal::WriteChange(buf, P(c.prev), P(c.cur), c.forceReset), c.expected.size())
            << c.name;
    }
}

TEST(TerminalCodes, WrittenAttrDropsInversionAndConvertsReverseOnRequest) {
    CellAttr a = Look(3, 5, 1, 2);
    a.reverse = 1;
    a.inverted = 1;
    a.underline = 1;

    CellAttr kept = a;
    kept.inverted = 0;
    EXPECT_EQ(terminal::WrittenAttr(P(a), false), P(kept));

    CellAttr converted = Look(5, 3, 0, 2); // colours exchanged, no bold, no reverse
    converted.underline = 1;
    EXPECT_EQ(terminal::WrittenAttr(P(a), true), P(converted));

    CellAttr plain = Look(3, 5, 1, 2);
    EXPECT_EQ(terminal::WrittenAttr(P(plain), true), P(plain)) << "only reversed cells change";
}

} // namespace
