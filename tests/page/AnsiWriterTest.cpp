#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "PageHelpers.h"
#include "page/AnsiPage.h"
#include "page/AnsiWriter.h"

namespace {

const std::string E = "\x1b\x1b[";
const std::string End = "\x1b\x1b[m";

AnsiOutputOptions Plain() {
    AnsiOutputOptions o;
    o.outputLightEsc = false;
    return o;
}

struct WriteCase {
    const char* name;
    std::function<void(CAnsiPage&)> draw; // on a 6 x 2 page of default cells
    AnsiOutputOptions options;
    std::string expected; // whole page, rows not padded
};

CellAttr Font(int font, CellAttr a = CellAttr()) {
    a.font = font;
    return a;
}

TEST(AnsiWriter, CodesTable) {
    AnsiOutputOptions light;
    AnsiOutputOptions noCross = Plain();
    noCross.crossLineEsc = false;
    AnsiOutputOptions lightNoCross;
    lightNoCross.crossLineEsc = false;
    CellAttr underlined;
    underlined.underline = 1;
    const WriteCase cases[] = {
        {"default cells write no codes", [](CAnsiPage&) {}, light, End},
        {"red bold after default text in one sequence",
         [](CAnsiPage& p) {
             PutText(p, 0, 0, "a");
             PutText(p, 1, 0, "B", Colours(1, 0, 1));
         },
         Plain(), "a" + E + "1;31mB" + End},
        {"bold off writes a reset and what stays set",
         [](CAnsiPage& p) {
             PutText(p, 0, 0, "B", Colours(1, 0, 1));
             PutText(p, 1, 0, "c", Colours(1, 0));
         },
         Plain(), E + "1;31mB" + E + "0;31mc" + End},
        {"black blanks after red text: no code, dropped at the row end",
         [](CAnsiPage& p) { PutText(p, 0, 0, "R", Colours(1, 0)); }, Plain(), E + "31mR" + End},
        {"blue blank after red bold keeps the foreground",
         [](CAnsiPage& p) {
             PutText(p, 0, 0, "R", Colours(1, 0, 1));
             PutText(p, 1, 0, " ", Colours(2, 4));
         },
         // The code for the black blanks stays although the blanks are dropped.
         Plain(), E + "1;31mR" + E + "44m " + E + "40m" + End},
        {"light control states brightness first",
         [](CAnsiPage& p) { PutText(p, 0, 0, "R", Colours(1, 0)); }, light, E + "0;31mR" + End},
        {"light control with bold", [](CAnsiPage& p) { PutText(p, 0, 0, "R", Colours(1, 0, 1)); },
         light, E + "1;31mR" + End},
        {"carried across lines",
         [](CAnsiPage& p) {
             PutText(p, 0, 0, "R", Colours(1, 0));
             PutText(p, 0, 1, "S", Colours(1, 0));
         },
         Plain(), E + "31mR\r\nS" + End},
        {"no carry: a row starting with a letter restates its codes",
         [](CAnsiPage& p) {
             PutText(p, 0, 0, "R", Colours(1, 0));
             PutText(p, 0, 1, "S", Colours(1, 0));
         },
         noCross, E + "31mR\r\n" + E + "31mS" + End},
        {"no carry: a default letter after colour resets",
         [](CAnsiPage& p) {
             PutText(p, 0, 0, "R", Colours(1, 0));
             PutText(p, 0, 1, "S");
         },
         noCross, E + "31mR\r\n" + E + "0mS" + End},
        {"no carry: a row starting with a blank keeps the carried state",
         [](CAnsiPage& p) {
             PutText(p, 0, 0, "R", Colours(1, 0));
             PutText(p, 0, 1, " S", Colours(1, 0));
         },
         noCross, E + "31mR\r\n S" + End},
        {"no carry with light control",
         [](CAnsiPage& p) {
             PutText(p, 0, 0, "R", Colours(1, 0));
             PutText(p, 0, 1, "S", Colours(1, 0));
         },
         lightNoCross, E + "0;31mR\r\n" + E + "0;31mS" + End},
        {"font alone writes only the font code",
         [](CAnsiPage& p) {
             PutText(p, 0, 0, "a");
             PutText(p, 1, 0, "F", Font(3));
         },
         Plain(), "a" + E + "3IF" + End},
        {"font follows the colour codes",
         [](CAnsiPage& p) { PutText(p, 0, 0, "F", Font(0, Colours(2, 0))); }, Plain(),
         E + "32m" + E + "IF" + End},
        {"font is restated after a reset",
         [](CAnsiPage& p) {
             PutText(p, 0, 0, "A", Font(3, Colours(2, 0, 1)));
             PutText(p, 1, 0, "B", Font(3, Colours(2, 0)));
         },
         Plain(), E + "1;32m" + E + "3IA" + E + "0;32m" + E + "3IB" + End},
        {"a double-byte character in two colours",
         [](CAnsiPage& p) {
             PutText(p, 0, 0, "\xd6", Colours(1, 0));
             PutText(p, 1, 0, "\xd0", Colours(2, 0));
         },
         Plain(), E + "31m\xd6" + E + "32m\xd0" + End},
        {"an underlined blank at the row end stays",
         [underlined](CAnsiPage& p) {
             PutText(p, 0, 0, "a ");
             PutText(p, 1, 0, " ", underlined);
         },
         Plain(), "a" + E + "4m " + E + "0m" + End},
        {"reverse converted",
         [](CAnsiPage& p) {
             CellAttr r = Colours(3, 4, 1);
             r.reverse = 1;
             PutText(p, 0, 0, "X", r);
         },
         [] {
             AnsiOutputOptions o = Plain();
             o.convertReverse = true;
             return o;
         }(),
         E + "34;43mX" + E + "40m" + End},
        {"reverse kept",
         [](CAnsiPage& p) {
             CellAttr r = Colours(3, 4);
             r.reverse = 1;
             PutText(p, 0, 0, "X", r);
         },
         Plain(), E + "7;33;44mX" + E + "30m" + End},
        {"inverted is never written",
         [](CAnsiPage& p) {
             CellAttr a;
             a.inverted = 1;
             PutText(p, 0, 0, "X", a);
         },
         Plain(), "X" + End},
    };
    for (const WriteCase& c : cases) {
        CAnsiPage page;
        page.Resize(6, 2);
        c.draw(page);
        EXPECT_EQ(WriteAnsi(page, 0, 0, 5, 1, false, c.options), c.expected) << c.name;
    }
}

TEST(AnsiWriter, RowsArePaddedOrTrimmed) {
    CAnsiPage page;
    page.Resize(3, 3);
    PutText(page, 0, 0, "ab");
    const AnsiOutputOptions o = Plain();
    EXPECT_EQ(WriteAnsi(page, 0, 0, 2, 2, true, o), "ab\r\n\r\n\r\n" + End);
    EXPECT_EQ(WriteAnsi(page, 0, 0, 2, 4, true, o), "ab\r\n\r\n\r\n\r\n\r\n" + End)
        << "rows beyond the page become empty lines";
    EXPECT_EQ(WriteAnsi(page, 0, 0, 2, 2, false, o), "ab" + End);
    EXPECT_EQ(WriteAnsi(page, 0, 1, 2, 2, false, o), End);
}

TEST(AnsiWriter, EdgesNeverCutACharacter) {
    CAnsiPage page;
    page.Resize(5, 1);
    PutText(page, 0, 0,
            "a\xd6\xd0"
            "bc");
    const AnsiOutputOptions o = Plain();
    EXPECT_EQ(WriteAnsi(page, 2, 0, 4, 0, false, o), " bc" + End) << "left edge on a trail";
    EXPECT_EQ(WriteAnsi(page, 0, 0, 1, 0, false, o), "a" + End) << "right edge on a lead";
    EXPECT_EQ(WriteAnsi(page, 1, 0, 2, 0, false, o), "\xd6\xd0" + End);
    EXPECT_EQ(WritePlainText(page, 2, 0, 4, 0), " bc");
    EXPECT_EQ(WritePlainText(page, 0, 0, 1, 0), "a");
}

TEST(AnsiWriter, PlainTextDropsEveryTrailingBlank) {
    CAnsiPage page;
    page.Resize(4, 3);
    PutText(page, 0, 0, "ab", Colours(1, 0));
    PutText(page, 2, 0, "  ", Colours(1, 4));
    PutText(page, 1, 2, "c");
    EXPECT_EQ(WritePlainText(page, 0, 0, 3, 2), "ab\r\n\r\n c");
}

TEST(AnsiWriter, EscTypeForms) {
    const std::string text = E + "31mA" + End;
    EXPECT_EQ(ApplyEscType(text, 0), "\x1b[31mA\x1b[m");
    EXPECT_EQ(ApplyEscType(text, 1), text);
    EXPECT_EQ(ApplyEscType(text, 2), text);
}

TEST(AnsiWriter, AppendAnsiAddsTheSameTextAfterWhatIsThere) {
    CAnsiPage page;
    page.Resize(6, 3);
    PutText(page, 0, 0, "ab", Colours(2, 4, 1));
    PutText(page, 2, 1, "\xd6\xd0", Colours(3, 0));
    for (bool pad : {false, true}) {
        const std::string alone = WriteAnsi(page, 0, 0, 5, 4, pad, AnsiOutputOptions());
        std::string text = "head";
        AppendAnsi(text, page, 0, 0, 5, 4, pad, AnsiOutputOptions());
        EXPECT_EQ(text, "head" + alone) << "padRows " << pad;
        AppendAnsi(text, page, 0, 0, 5, 4, pad, AnsiOutputOptions());
        EXPECT_EQ(text, "head" + alone + alone) << "padRows " << pad;
    }
}

TEST(AnsiWriter, EscTypeInPlaceMatchesTheCopyingForm) {
    const std::string cases[] = {
        "",
        "\x1b",
        "\x1b\x1b",
        "\x1b\x1b\x1b",
        "a\x1b\x1b[1mb\x1b\x1b[m",
        "\x1b\x1b\x1b\x1b[m",
        "plain",
    };
    for (const std::string& c : cases)
        for (int form : {0, 1, 2}) {
            std::string text = c;
            ApplyEscTypeInPlace(text, form);
            EXPECT_EQ(text, ApplyEscType(c, form)) << "form " << form;
        }
    std::string text = "\x1b\x1b[1mx";
    ApplyEscTypeInPlace(text, 0);
    EXPECT_EQ(text, "\x1b[1mx");
}

TEST(AnsiWriter, RunsOfOneLookEndExactlyWhereTheLookChanges) {
    // Runs of every length at every offset: the writer skips over cells that
    // look like the terminal state, so each change must still be found, and
    // the display-only inversion must never count as one.
    for (int offset = 0; offset < 4; ++offset)
        for (int len = 1; len <= 9; ++len) {
            CAnsiPage page;
            page.Resize(offset + 3 * len + 1, 1);
            int x = 0;
            PutText(page, x, 0, std::string(offset, 'o'));
            x += offset;
            CellAttr green = Colours(2, 0), greenInverted = Colours(2, 0);
            greenInverted.inverted = 1;
            for (int k = 0; k < len; ++k, ++x)
                PutText(page, x, 0, "g", k % 2 ? greenInverted : green);
            for (int k = 0; k < len; ++k, ++x)
                PutText(page, x, 0, "c", Colours(6, 0)); // only the foreground changes
            CellAttr under = Colours(6, 0);
            under.underline = 1;
            for (int k = 0; k < len; ++k, ++x)
                PutText(page, x, 0, "u", under);
            PutText(page, x, 0, "b", Colours(6, 1)); // only the background changes
            const std::string expected = std::string(offset, 'o') + E + "32m" +
                                         std::string(len, 'g') + E + "36m" + std::string(len, 'c') +
                                         E + "4m" + std::string(len, 'u') + E + "0;36;41mb" + End;
            EXPECT_EQ(WriteAnsi(page, 0, 0, page.Width() - 1, 0, false, Plain()), expected)
                << "offset " << offset << ", runs of " << len;
        }
}

} // namespace
