// The code pages: which bytes pair up, and the conversions each one makes.
#include <gtest/gtest.h>

#include <iconv.h>

#include "codepage/CodePage.h"
#include "gbk/Gbk.h"

namespace {

// The Unicode character iconv gives for one CP437 byte, or 0.
char32_t IconvCp437(unsigned char b) {
    iconv_t cd = iconv_open("UTF-32LE", "IBM437");
    char in = char(b);
    unsigned char out[4] = {0, 0, 0, 0};
    char* src = &in;
    char* dst = reinterpret_cast<char*>(out);
    std::size_t srcLeft = 1, dstLeft = 4;
    const bool ok = iconv(cd, &src, &srcLeft, &dst, &dstLeft) != std::size_t(-1);
    iconv_close(cd);
    return ok ? char32_t(out[0] | (out[1] << 8) | (out[2] << 16) | (out[3] << 24)) : 0;
}

} // namespace

TEST(CodePage, WhichBytesOpenATwoCellCharacter) {
    struct Row {
        int codePage;
        unsigned char byte;
        bool opens;
    } rows[] = {
        {936, 0xB0, true},  {936, 0x81, true},  {936, 0x80, false}, {936, 'A', false},
        {950, 0xA4, true},  {950, 0xF9, true},  {950, 0x7E, false},
        {437, 0xDB, false}, {437, 0xB0, false}, {437, 0xFF, false},
    };
    for (const Row& r : rows)
        EXPECT_EQ(codepage::OpensTwoByte(r.codePage, r.byte), r.opens)
            << r.codePage << " " << int(r.byte);
    const unsigned char block[] = {0xDB, 0xDB};
    EXPECT_EQ(codepage::CharLength(437, block, 2), 1u) << "a full block stays one cell";
    EXPECT_EQ(codepage::CharLength(936, block, 2), 2u);
    EXPECT_EQ(codepage::CharLength(936, block, 1), 1u) << "a lone lead byte at the end";
}

TEST(CodePage, Cp437GlyphsAgreeWithIconvAboveTheControls) {
    for (int b = 0x20; b < 0x100; ++b) {
        if (b == 0x7F) continue; // iconv answers DEL; the VGA font draws a house
        EXPECT_EQ(codepage::Cp437ToUnicode(std::uint8_t(b)), IconvCp437(std::uint8_t(b))) << b;
    }
    EXPECT_EQ(codepage::Cp437ToUnicode(0x7F), U'\u2302');
    EXPECT_EQ(codepage::Cp437ToUnicode(0x01), U'\u263A');
    EXPECT_EQ(codepage::Cp437ToUnicode(0x1F), U'\u25BC');
    for (int b = 1; b < 0x100; ++b)
        EXPECT_EQ(codepage::UnicodeToCp437(codepage::Cp437ToUnicode(std::uint8_t(b))), b) << b;
}

TEST(CodePage, ConversionsOfEachCodePage) {
    struct Row {
        int codePage;
        std::string bytes, utf8;
    } rows[] = {
        {437, "\x01\x03\x7F\xDB\xB0\xB1\xB2\xDC\xDF", "☺♥⌂█░▒▓▄▀"},
        {437, std::string("\0A", 2), " A"},
        {437, "\xC9\xCD\xBB\x82", "╔═╗é"},
        {950, "\xA4\xA4\xA4\xE5", "中文"},
        {936, "\xD6\xD0\xCE\xC4", "中文"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(codepage::ToUtf8(r.codePage, r.bytes), r.utf8) << r.codePage << " " << r.utf8;
        if (r.bytes[0] != '\0') {
            std::size_t replaced = 9;
            EXPECT_EQ(codepage::FromUtf8(r.codePage, r.utf8, &replaced, true), r.bytes) << r.utf8;
            EXPECT_EQ(replaced, 0u);
        }
    }
}

TEST(CodePage, CharactersACodePageLacksAreCounted) {
    std::size_t replaced = 0;
    EXPECT_EQ(codepage::FromUtf8(437, "中█é\xFF", &replaced), "?\xDB\x82?");
    EXPECT_EQ(replaced, 2u) << "a Chinese character and a broken byte";
    EXPECT_EQ(codepage::FromUtf8(437, "☺♥⌂x", &replaced), "\x01\x03\x7Fx")
        << "the pictures of bytes the scene's ANSI draws map back to them";
    EXPECT_EQ(replaced, 0u);
    // The pictures of bell, backspace, tab, line feed, carriage return, end
    // of file and escape would be acted on in an ANSI text: a text read in
    // never gains one.
    EXPECT_EQ(codepage::FromUtf8(437, "•◘○◙♪→←x", &replaced), "???????x");
    EXPECT_EQ(replaced, 7u);
    EXPECT_EQ(codepage::FromUtf8(437, "←x", &replaced, true), "\x1Bx");
    EXPECT_EQ(codepage::FromUtf8(950, "中░", &replaced), "\xA4\xA4?") << "Big5 has no shades";
    EXPECT_EQ(replaced, 1u);
    EXPECT_EQ(codepage::FromUtf8(950, "€x", &replaced), "\xA3\xE1x");
    EXPECT_EQ(codepage::FromUtf8(950, "\xF0\x9F\x98\x80", &replaced), "?");
    EXPECT_EQ(replaced, 1u);
}

TEST(CodePage, GbkGoesThroughTheSameConversionsAsBefore) {
    const std::string samples[] = {"\xD6\xD0\xCE\xC4", "\x80\xA8\x80", "ab\xFF", "\x81"};
    for (const std::string& s : samples)
        EXPECT_EQ(codepage::ToUtf8(936, s), gbk::ToUtf8(s));
    std::size_t a = 0, b = 0;
    EXPECT_EQ(codepage::FromUtf8(936, "中😀", &a), gbk::FromUtf8("中😀", &b));
    EXPECT_EQ(a, b);
}
