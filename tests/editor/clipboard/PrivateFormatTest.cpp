// The private clipboard block: its exact byte layout, and what is refused or
// mended when a block comes from outside.
#include <gtest/gtest.h>

#include <cstring>

#include "clipboard/PrivateFormat.h"

using clipformat::DecodePrivate;
using clipformat::EncodePrivate;

namespace {

CClipBlock TwoByOne() {
    CClipBlock b;
    b.widthMinus1 = 1;
    b.heightMinus1 = 0;
    CellAttr first;
    first.blink = 1;
    first.foreground = 3;
    first.background = 4;
    CellAttr second;
    second.bold = 1;
    second.font = 2;
    second.inverted = 1;
    b.attrs = {first, second};
    b.bytes = {'A', 0xB0};
    return b;
}

std::int32_t IntAt(const std::string& s, std::size_t at) {
    std::int32_t v;
    std::memcpy(&v, s.data() + at, 4); // the test machine is little-endian, like the format
    return v;
}

} // namespace

TEST(PrivateFormat, LayoutIsHeaderThenRecordsThenBytes) {
    const std::string data = EncodePrivate(TwoByOne());
    ASSERT_EQ(data.size(), 8u + 2 * 32 + 2);
    EXPECT_EQ(IntAt(data, 0), 1);
    EXPECT_EQ(IntAt(data, 4), 0);
    // First record: blink, underline, reverse, bold, background, foreground, font, inverted.
    const std::int32_t first[8] = {1, 0, 0, 0, 4, 3, 1, 0};
    const std::int32_t second[8] = {0, 0, 0, 1, 0, 7, 2, 1};
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(IntAt(data, 8 + 4 * k), first[k]) << "field " << k;
        EXPECT_EQ(IntAt(data, 40 + 4 * k), second[k]) << "field " << k;
    }
    EXPECT_EQ(static_cast<std::uint8_t>(data[72]), 'A');
    EXPECT_EQ(static_cast<std::uint8_t>(data[73]), 0xB0);
}

TEST(PrivateFormat, RoundTripKeepsEveryField) {
    const CClipBlock in = TwoByOne();
    const auto out = DecodePrivate(EncodePrivate(in));
    ASSERT_TRUE(out.has_value());
    EXPECT_EQ(out->widthMinus1, in.widthMinus1);
    EXPECT_EQ(out->heightMinus1, in.heightMinus1);
    EXPECT_EQ(out->bytes, in.bytes);
    ASSERT_EQ(out->attrs.size(), 2u);
    EXPECT_EQ(out->attrs[0], in.attrs[0]);
    EXPECT_EQ(out->attrs[1], in.attrs[1]);
}

TEST(PrivateFormat, WrongSizesAreRefused) {
    const std::string good = EncodePrivate(TwoByOne());
    struct Case {
        const char* name;
        std::string data;
    } cases[] = {
        {"empty", ""},
        {"header cut", good.substr(0, 7)},
        {"one byte short", good.substr(0, good.size() - 1)},
        {"one byte long", good + "x"},
        {"records only", good.substr(0, 8 + 64)},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(DecodePrivate(c.data).has_value()) << c.name;

    std::string negative = good;
    const std::int32_t minusTwo = -2;
    std::memcpy(&negative[0], &minusTwo, 4);
    EXPECT_FALSE(DecodePrivate(negative).has_value()) << "negative width";

    // Dimensions whose product overflows 32 bits must not wrap into a small size.
    std::string huge(8, '\0');
    const std::int32_t big = 0x7FFFFFFF;
    std::memcpy(&huge[0], &big, 4);
    std::memcpy(&huge[4], &big, 4);
    EXPECT_FALSE(DecodePrivate(huge).has_value()) << "overflowing size";
}

TEST(PrivateFormat, AttributesFromOutsideAreBroughtIntoRange) {
    std::string data = EncodePrivate(TwoByOne());
    const std::int32_t wild[8] = {5, -1, 9, 2, 12, -3, 99, 7};
    std::memcpy(&data[8], wild, sizeof wild);
    data[72] = '\0'; // a zero byte would cut a row's text short
    const auto out = DecodePrivate(data);
    ASSERT_TRUE(out.has_value());
    const CellAttr& a = out->attrs[0];
    EXPECT_EQ(a.blink, 1);
    EXPECT_EQ(a.underline, 1); // any non-zero flag is on
    EXPECT_EQ(a.reverse, 1);
    EXPECT_EQ(a.bold, 1);
    EXPECT_EQ(a.background, 7);
    EXPECT_EQ(a.foreground, 0);
    EXPECT_EQ(a.font, 4);
    EXPECT_EQ(a.inverted, 1);
    EXPECT_EQ(out->bytes[0], ' ');
}

TEST(PrivateFormat, EmptyBlockEncodesToNothing) {
    EXPECT_TRUE(EncodePrivate(CClipBlock{}).empty());
}
