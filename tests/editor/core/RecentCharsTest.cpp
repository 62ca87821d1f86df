#include <gtest/gtest.h>

#include <string>

#include "charset/RecentChars.h"

namespace {

std::u16string Listed(const CRecentChars& recent) {
    return std::u16string(recent.All().begin(), recent.All().end());
}

TEST(RecentChars, StartsWithAToT) {
    EXPECT_EQ(Listed(CRecentChars()), u"ABCDEFGHIJKLMNOPQRST");
}

TEST(RecentChars, NewCharacterGoesFirstAndTheLastDropsOut) {
    CRecentChars recent;
    EXPECT_TRUE(recent.PushRecentChar(u'\u2588'));
    EXPECT_EQ(Listed(recent), u"\u2588ABCDEFGHIJKLMNOPQRS");
    EXPECT_TRUE(recent.PushRecentChar(u'x'));
    EXPECT_EQ(Listed(recent), u"x\u2588ABCDEFGHIJKLMNOPQR");
}

TEST(RecentChars, ACharacterAlreadyListedKeepsTheOrder) {
    CRecentChars recent;
    recent.PushRecentChar(u'x');
    const std::u16string before = Listed(recent);
    for (char16_t listed : {u'x', u'A', u'R'}) {
        EXPECT_FALSE(recent.PushRecentChar(listed));
        EXPECT_EQ(Listed(recent), before);
    }
    // The one that dropped out is new again.
    EXPECT_TRUE(recent.PushRecentChar(u'T'));
    EXPECT_EQ(recent.At(0), u'T');
    EXPECT_EQ(recent.At(19), u'R');
}

} // namespace
