// Which ESC form a receiver gets, and the text it is handed.
#include <gtest/gtest.h>

#include "clipboard/EscTypeRule.h"

using clipformat::EscFormFor;
using clipformat::RenderForReceiver;

TEST(EscTypeRule, FormByOptionAndTitle) {
    struct Case {
        int escType;
        const char* title;
        int form;
    } cases[] = {
        {0, "", 0},      {0, "Anything", 0}, {1, "S-Term", 1},
        {1, "", 1},      {2, "S-Term", 0},   {2, "S-Terminal - bbs", 0},
        {2, "S-Ter", 1}, {2, "s-term", 1},   {2, " S-Term", 1},
        {2, "", 1},      {7, "S-Term", 1}, // an unknown value keeps the double form
    };
    for (const Case& c : cases)
        EXPECT_EQ(EscFormFor(c.escType, c.title), c.form) << c.escType << " '" << c.title << "'";
}

TEST(EscTypeRule, SingleFormHalvesEveryEscPair) {
    const std::string doubled = "\x1b\x1b[1;31mA\x1b\x1b[m";
    EXPECT_EQ(RenderForReceiver(doubled, 0, ""), "\x1b[1;31mA\x1b[m");
    EXPECT_EQ(RenderForReceiver(doubled, 1, ""), doubled);
    EXPECT_EQ(RenderForReceiver(doubled, 2, "S-Term"), "\x1b[1;31mA\x1b[m");
    EXPECT_EQ(RenderForReceiver(doubled, 2, "xterm"), doubled);
}
