#include "HtmlConverter.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

#define E "\x1b["

// 宋体 in GBK.
const std::string kHead =
    "<html>\r\n<meta http-equiv='Content-Type' content='text/html; charset=gb2312'>\r\n"
    "<style>\r\nbody {background-color:#000000; font-size:18px; font-family:\xcb\xce\xcc\xe5; "
    "line-height=18px}\r\n";
const std::string kBodyStart = "</style>\r\n<body text=white><pre>\r\n";
const std::string kEnd = "</body></html>";

std::string Page(const std::string& classes, const std::string& body,
                 const std::string& script = "", const std::string& bodyStart = kBodyStart) {
    return kHead + classes + bodyStart + body + "</pre>\r\n" + script + kEnd;
}

std::string Script(const std::string& show, const std::string& hide) {
    return "<SCRIPT>\r\nfunction show() {\r\n" + show +
           "\tsetTimeout('hide()',800);\r\n}\r\nfunction hide() {\r\n" + hide +
           "\tsetTimeout('show()',800);\r\n}\r\n\r\nshow();\r\n</SCRIPT>\r\n";
}

const std::string kFt101 = ".ft101 {color:#ff0000; background-color:#000000}\r\n";
const std::string kFt701 = ".ft701 {color:#ffffff; background-color:#000000}\r\n";
const std::string kFt001 = ".ft001 {color:#808080; background-color:#000000}\r\n";
const std::string kFt100 = ".ft100 {color:#800000; background-color:#000000}\r\n";
const std::string kFt700 = ".ft700 {color:#c0c0c0; background-color:#000000}\r\n";

struct HtmlCase {
    const char* name;
    std::string text;
    std::string page;
};

const HtmlCase kCases[] = {
    {"EmptyText", "", Page("", "")},
    {"PlainTextNeedsNoTag", "abc\r\n", Page("", "abc\r\n")},
    {"BrightRed", E "1;31mA", Page(kFt101, "<font class=ft101>A</font>")},
    {"SameStateWritesNoSecondTag", E "1;31mA" E "31mB",
     Page(kFt101, "<font class=ft101>AB</font>")},
    {"BackToBrightWhite", E "31mA" E "37mB",
     Page(kFt101 + kFt701, "<font class=ft101>A</font><font class=ft701>B</font>")},
    {"ClassIsDefinedOnce", E "31mA" E "32mB" E "31mC",
     Page(kFt101 + ".ft201 {color:#00ff00; background-color:#000000}\r\n",
          "<font class=ft101>A</font><font class=ft201>B</font><font class=ft101>C</font>")},
    {"BlinkKeepsBrightFromStart", E "5;33;44mX",
     Page("", "<font color=#ffff00 id=id00000 style=\"background-color: #000080\">X</font>",
          Script("\tid00000.color = '#ffff00';\r\n", "\tid00000.color = '#000080';\r\n"))},
    {"BlinkTagsAreNumbered", E "5mA" E "0;5;32mB",
     Page("",
          "<font color=#ffffff id=id00000 style=\"background-color: #000000\">A</font>"
          "<font color=#008000 id=id00001 style=\"background-color: #000000\">B</font>",
          Script("\tid00000.color = '#ffffff';\r\n\tid00001.color = '#008000';\r\n",
                 "\tid00000.color = '#000000';\r\n\tid00001.color = '#000000';\r\n"))},
    {"EmptySgrIsZero", E "mA", Page(kFt700, "<font class=ft700>A</font>")},
    {"ZeroIsDarkWhite", E "0mA", Page(kFt700, "<font class=ft700>A</font>")},
    {"OtherSequencesLeaveNoTrace", "A" E "2JB" E "5CC", Page("", "ABC")},
    {"DoubleEscapeWorksLikeSingle", "\x1b\x1b[1;31mA", Page(kFt101, "<font class=ft101>A</font>")},
    {"UnderlineIsNotShown", E "4mA", Page("", "A")},
    {"LoneEscapesAreDropped",
     "A\x1b"
     "B\x1b",
     Page("", "AB")},
    {"UnterminatedSequenceIsSwallowed", "A" E "1;31", Page("", "A")},
    {"Entities", "<a href=\"x\">&'", Page("", "&lt;a href=\"x\"&gt;&amp;'")},
    // Extended colours are one code each, as the nearest of the sixteen:
    // 38;5;8 is bright black, not blink; 38;2;R;G;B is not black text.
    {"IndexedColourIsNoBlink", E "0;38;5;8mA", Page(kFt001, "<font class=ft001>A</font>")},
    {"TrueColourIsItsNearest", E "0;38;2;255;80;80mA",
     Page(kFt101, "<font class=ft101>A</font>")},
    {"ColonFormIsOneCode", E "0;38:5:9mA", Page(kFt101, "<font class=ft101>A</font>")},
    {"BrightForegroundCode", E "0;91mA", Page(kFt101, "<font class=ft101>A</font>")},
    {"NormalIntensityCode", E "1;31;22mA", Page(kFt100, "<font class=ft100>A</font>")},
    {"PrivateSequenceChangesNothing", E ">5mA", Page("", "A")},
    {"GbkBytesPassThrough", "\xd6\xd0\xa8\x80", Page("", "\xd6\xd0\xa8\x80")},
};

class Converter : public ::testing::TestWithParam<HtmlCase> {};

TEST_P(Converter, WritesExpectedPage) {
    EXPECT_EQ(slim::ConvertToHtml(GetParam().text, 18), GetParam().page);
}

INSTANTIATE_TEST_SUITE_P(Pages, Converter, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Converter, FontSizeGoesIntoBothPlaces) {
    const std::string html = slim::ConvertToHtml("", 24);
    EXPECT_NE(html.find("font-size:24px"), std::string::npos);
    EXPECT_NE(html.find("line-height=24px"), std::string::npos);
}

TEST(Converter, EveryColourUsesThePalette) {
    // Dark foreground when intensity is 0; the background is always dark.
    const std::string html = slim::ConvertToHtml(E "0;36;45mA" E "1mB", 18);
    EXPECT_NE(html.find(".ft650 {color:#008080; background-color:#800080}"), std::string::npos);
    EXPECT_NE(html.find(".ft651 {color:#00ffff; background-color:#800080}"), std::string::npos);
}

// With a plain start the text begins dark white, and so does the page.
const std::string kPlainBodyStart = "</style>\r\n<body text=#c0c0c0><pre>\r\n";

const HtmlCase kPlainCases[] = {
    {"EmptyText", "", Page("", "", "", kPlainBodyStart)},
    {"PlainTextNeedsNoTag", "abc", Page("", "abc", "", kPlainBodyStart)},
    {"ZeroChangesNothing", E "0mA", Page("", "A", "", kPlainBodyStart)},
    {"BoldIsAChange", E "1mA", Page(kFt701, "<font class=ft701>A</font>", "", kPlainBodyStart)},
    {"RedIsDark", E "31mA",
     Page(".ft100 {color:#800000; background-color:#000000}\r\n", "<font class=ft100>A</font>", "",
          kPlainBodyStart)},
    {"BlinkIsDarkWhite", E "5mA",
     Page("", "<font color=#c0c0c0 id=id00000 style=\"background-color: #000000\">A</font>",
          Script("\tid00000.color = '#c0c0c0';\r\n", "\tid00000.color = '#000000';\r\n"),
          kPlainBodyStart)},
};

class PlainStartConverter : public ::testing::TestWithParam<HtmlCase> {};

TEST_P(PlainStartConverter, WritesExpectedPage) {
    EXPECT_EQ(slim::ConvertToHtml(GetParam().text, 18, slim::TerminalStart::Plain),
              GetParam().page);
}

INSTANTIATE_TEST_SUITE_P(Pages, PlainStartConverter, ::testing::ValuesIn(kPlainCases),
                         [](const auto& info) { return std::string(info.param.name); });

// More blink tags than the page was first sized for, ids past five digits,
// and a buffer used again for a smaller page.
TEST(Converter, ManyBlinkTagsAndAReusedBuffer) {
    const int kTags = 100001;
    std::string text, body, show, hide;
    for (int k = 0; k < kTags; ++k) {
        char id[16];
        std::snprintf(id, sizeof id, "%.5d", k);
        text += E "1;5;32mA" E "0mB";
        body += std::string(k ? "</font>" : "") + "<font color=#00ff00 id=id" + id +
                " style=\"background-color: #000000\">A</font><font class=ft700>B";
        show += std::string("\tid") + id + ".color = '#00ff00';\r\n";
        hide += std::string("\tid") + id + ".color = '#000000';\r\n";
    }
    const std::string big = Page(kFt700, body + "</font>", Script(show, hide));
    slim::ByteBuffer out;
    // Not EXPECT_EQ: a failure would print a diff of two 15 MB pages.
    EXPECT_TRUE(slim::ConvertToHtmlInto(text, 18, slim::TerminalStart::Board, out) == big);
    EXPECT_NE(big.find("id=id100000 "), std::string::npos);
    EXPECT_EQ(slim::ConvertToHtmlInto(E "1;31mA", 18, slim::TerminalStart::Board, out),
              Page(kFt101, "<font class=ft101>A</font>"));
}

// Every one of the 128 classes in one page: the head's room is exactly enough.
TEST(Converter, AllClassesFitTheHead) {
    std::string text, classes, body;
    for (int bright = 0; bright < 2; ++bright)
        for (int b = 0; b < 8; ++b)
            for (int f = 0; f < 8; ++f) {
                if (f == 7 && b == 0 && bright == 1) continue; // the start state itself
                text += std::string(E) + (bright ? "0;1;" : "0;") + std::to_string(30 + f) + ";" +
                        std::to_string(40 + b) + "mX";
                const std::string name = {char('0' + f), char('0' + b), char('0' + bright)};
                classes += ".ft" + name + " {color:" + slim::PaletteColour(f, bright) +
                           "; background-color:" + slim::PaletteColour(b, false) + "}\r\n";
                body += std::string(body.empty() ? "" : "</font>") + "<font class=ft" + name + ">X";
            }
    EXPECT_EQ(slim::ConvertToHtml(text, 18), Page(classes, body + "</font>"));
}

// The bound is the page's exact size: a page of exactly `maxBytes` is built,
// one byte less is refused and leaves nothing behind.
TEST(ConverterBound, APageOfExactlyTheBoundIsBuiltAndOneByteLessIsNot) {
    std::string blinks, longRun = std::string(5000, 'x') + E "1;31m" + std::string(700, 'y');
    for (int k = 0; k < 300; ++k)
        blinks += E "1;5;32mA" E "0mB";
    for (const std::string& text : {std::string(), std::string("plain"), std::string(E "1;31mA"),
                                    blinks, longRun, std::string("<&>") + blinks}) {
        const std::string whole = slim::ConvertToHtml(text, 18);
        std::string page;
        EXPECT_TRUE(slim::ConvertToHtml(text, 18, whole.size(), page)) << whole.size();
        EXPECT_TRUE(page == whole);
        EXPECT_FALSE(slim::ConvertToHtml(text, 18, whole.size() - 1, page)) << whole.size();
        EXPECT_TRUE(page.empty());
        slim::ByteBuffer out;
        std::string_view built;
        EXPECT_TRUE(slim::ConvertToHtmlInto(text, 18, slim::TerminalStart::Board, whole.size(), out,
                                            built));
        EXPECT_TRUE(built == whole);
    }
}

// A text whose tags and script are many times its size: the page is given
// up before its buffer grows much past the bound.
TEST(ConverterBound, AHostileTextDoesNotGrowThePagePastTheBound) {
    std::string text;
    for (int k = 0; k < 400000; ++k)
        text += k % 2 ? E "5mX" : E "0mY";
    const std::size_t bound = std::size_t(1) << 20;
    slim::ByteBuffer out;
    std::string_view page;
    EXPECT_FALSE(slim::ConvertToHtmlInto(text, 18, slim::TerminalStart::Board, bound, out, page));
    EXPECT_TRUE(page.empty());
    EXPECT_LE(out.capacity(), bound + (std::size_t(64) << 10));
}

// The body is scanned in blocks: a sequence, an entity or an escape at each
// place relative to a block's edge, and at the very end of the text. Plain
// text before a piece only moves the piece's page along.
TEST(ConverterBlocks, EveryPlaceOfAPieceGivesTheSamePage) {
    const std::string pieces[] = {
        E "1;31mA" E "0mB",
        "&<>&",
        "\x1b",
        "A\x1b",
        E,
        E "1;31",
        "\x1b\x1b[1;5;32mB",
        E "0;1;5;37;42m\xd6\xd0" E "m",
        E "0;0;0;0;0;0;0;0;0;0;0;1;31mA",
        "A" E "2J" E "5CD<",
    };
    for (const std::string& piece : pieces) {
        const std::string alone = slim::ConvertToHtml(piece, 18);
        const std::size_t body = alone.find(kBodyStart) + kBodyStart.size();
        for (std::size_t before = 0; before < 140; ++before) {
            const std::string pad(before, '.');
            std::string expected = alone;
            expected.insert(body, pad);
            ASSERT_EQ(slim::ConvertToHtml(pad + piece, 18), expected) << before << " bytes before";
        }
    }
}

} // namespace
