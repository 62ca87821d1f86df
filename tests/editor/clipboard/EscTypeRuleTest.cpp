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

TEST(EscTypeRule, FormByWindowClass) {
    using namespace std::string_literals;
    const std::string list = clipformat::kDefaultSingleEscClasses;
    struct Case {
        const char* name;
        int escType;
        std::string title;
        std::string windowClass; // WM_CLASS as X keeps it
        std::string classList;
        int form;
    };
    const Case cases[] = {
        {"xterm by its instance", 2, "bash", "xterm\0XTerm\0"s, list, 0},
        {"gnome-terminal's server", 2, "~", "gnome-terminal-server\0Gnome-terminal\0"s, list, 0},
        {"konsole", 2, "", "konsole\0konsole\0"s, list, 0},
        {"xfce4-terminal by its class, ignoring case", 2, "", "x\0Xfce4-Terminal\0"s, list, 0},
        {"a board client", 2, "bbs", "pcmanx\0Pcmanx\0"s, list, 0},
        {"a browser stays double", 2, "Mail", "Navigator\0firefox\0"s, list, 1},
        {"a part of a name is not the name", 2, "", "xterminal\0Xterminal\0"s, list, 1},
        {"no class", 2, "", ""s, list, 1},
        {"an emptied list", 2, "", "xterm\0XTerm\0"s, "", 1},
        {"a list of the user's own", 2, "", "myterm\0MyTerm\0"s, "foo;;MYTERM;", 0},
        {"the title rule still holds", 2, "S-Term 3", "Navigator\0firefox\0"s, list, 0},
        {"EscType 1 ignores the class", 1, "", "xterm\0XTerm\0"s, list, 1},
        {"EscType 0 is single anyway", 0, "", "Navigator\0firefox\0"s, list, 0},
        {"a class without its ending zero", 2, "", "konsole"s, list, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EscFormFor(c.escType, c.title, c.windowClass, c.classList), c.form) << c.name;
    EXPECT_EQ(RenderForReceiver("\x1b\x1b[1m", 2, "", "xterm\0XTerm\0"s, list), "\x1b[1m");
    EXPECT_EQ(RenderForReceiver("\x1b\x1b[1m", 2, "", "firefox\0firefox\0"s, list),
              "\x1b\x1b[1m");
}
