// The spacing box's reading of what is typed into it.
#include <gtest/gtest.h>

#include "core/BannerCompose.h"
#include "core/SpacingText.h"

TEST(SpacingText, LeadingNumberRoundedAndWhetherTheTextIsReplaced) {
    const struct {
        const char* text;
        int value;
        bool replace;
    } cases[] = {
        {"1", 1, false},        {"", 0, false},
        {"-", 0, false},        {"2x", 2, true},
        {"-3", -3, false},      {" 3 ", 3, false},
        {"2.5", 3, false},      {"2.4", 2, false},
        {"+4", 4, false},       {"x", 0, true},
        {"--", 0, true},        {"1-", 1, true},
        {"1000", 1000, false},  {"1001", 1000, true},
        {"-5000", -1000, true}, {"99999999999999999999", 1000, true},
        {".", 0, true},         {"-.5", -1, false},
    };
    for (const auto& c : cases) {
        const banner::SpacingText s = banner::ReadSpacingText(c.text);
        EXPECT_EQ(s.value, c.value) << '"' << c.text << '"';
        EXPECT_EQ(s.replace, c.replace) << '"' << c.text << '"';
    }
}
