// The strict integer parser every outside number goes through.
#include <gtest/gtest.h>

#include <climits>

#include "number/StrictInt.h"

namespace {

struct Row {
    const char* name;
    const char* text;
    bool ok;
    long long value;
};

const Row kRows[] = {
    {"plain digits", "42", true, 42},
    {"zero", "0", true, 0},
    {"leading zeros", "007", true, 7},
    {"plus sign", "+5", true, 5},
    {"minus sign", "-12", true, -12},
    {"largest", "9223372036854775807", true, LLONG_MAX},
    {"smallest", "-9223372036854775808", true, LLONG_MIN},
    {"one past the largest", "9223372036854775808", false, 0},
    {"one past the smallest", "-9223372036854775809", false, 0},
    {"far too long", "123456789012345678901234567890", false, 0},
    {"empty", "", false, 0},
    {"sign alone", "-", false, 0},
    {"two signs", "--1", false, 0},
    {"leading blank", " 1", false, 0},
    {"trailing blank", "1 ", false, 0},
    {"trailing letters", "12abc", false, 0},
    {"hexadecimal", "0x10", false, 0},
    {"decimal point", "1.5", false, 0},
    {"exponent", "1e3", false, 0},
};

} // namespace

TEST(StrictInt, TakesTheWholeTextAsTheNumberOrNothing) {
    for (const Row& r : kRows) {
        const auto v = number::ParseStrictInt(r.text);
        EXPECT_EQ(v.has_value(), r.ok) << r.name;
        if (v && r.ok) {
            EXPECT_EQ(*v, r.value) << r.name;
        }
    }
}

TEST(StrictInt, RangeIsInclusiveAtBothEnds) {
    EXPECT_EQ(number::ParseStrictInt("1", 1, 8), 1);
    EXPECT_EQ(number::ParseStrictInt("8", 1, 8), 8);
    EXPECT_FALSE(number::ParseStrictInt("0", 1, 8));
    EXPECT_FALSE(number::ParseStrictInt("9", 1, 8));
    EXPECT_FALSE(number::ParseStrictInt("x", 1, 8));
}

TEST(StrictInt, EmbeddedZeroByteIsNotTheEnd) {
    EXPECT_FALSE(number::ParseStrictInt(std::string_view("12\0"
                                                         "3",
                                                         4)));
}
