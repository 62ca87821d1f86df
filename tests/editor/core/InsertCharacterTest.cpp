// A character from the character box or the recently used characters in the
// document's code page: which bytes it becomes (or that it is refused), that
// the session types it as one undo step, and the grid's disabled cells.
#include <gtest/gtest.h>

#include "charset/CharGridModel.h"
#include "charset/CharacterBytes.h"
#include "codepage/CodePage.h"
#include "document/CellscribeDoc.h"
#include "document/Utf8Text.h"
#include "session/EditSession.h"

namespace {

struct BytesCase {
    int codePage;
    char16_t ch;
    const char* bytes; // "" for refused
};

TEST(CharacterBytes, EachCodePageGivesItsBytesOrRefuses) {
    const BytesCase cases[] = {
        {936, u'A', "A"},
        {936, u'\u2588', "\xA8\x80"},   // █ in GBK
        {936, u'\u4E2D', "\xD6\xD0"},   // 中
        {936, u'\u263A', ""},           // ☺: GBK lacks it, never "?"
        {936, u'?', "?"},               // a real question mark stays one
        {437, u'\u2591', "\xB0"},       // ░
        {437, u'\u2593', "\xB2"},       // ▓
        {437, u'\u2580', "\xDF"},       // ▀
        {437, u'\u2554', "\xC9"},       // ╔
        {437, u'\u263A', "\x01"},       // ☺: the control picture types its byte
        {437, u'\u2302', "\x7F"},       // ⌂
        {437, u'\u2190', ""},           // ← is ESC: an ANSI text cannot carry it
        {437, u'\u25D9', ""},           // ◙ is the line feed
        {437, u'\u266A', ""},           // ♪ is the carriage return
        {437, u'\u2192', ""},           // → is the end-of-file mark
        {437, u'\u25CB', ""},           // ○ is the tab
        {437, u'\u4E2D', ""},           // 中
        {950, u'\u4E2D', "\xA4\xA4"},   // 中 in Big5
        {950, u'\u4EEC', ""},           // 们: only the traditional 們 is in Big5
        {950, u'A', "A"},
        {936, u'\xD800', ""},           // half a surrogate pair is no character
        {437, 0, ""},
    };
    for (const BytesCase& c : cases)
        EXPECT_EQ(charset::CharacterBytes(c.codePage, c.ch), c.bytes)
            << c.codePage << " U+" << std::hex << int(c.ch);
}

TEST(CharacterBytes, Cp437TableListsEveryGlyphInByteOrder) {
    const auto rows = charset::CodePageTable(437);
    ASSERT_EQ(rows.size(), 16u);
    for (int b = 0; b < 256; ++b) {
        const char16_t ch = rows[b / 16][b % 16];
        if (b == 0 || b == 0x20 || b == 0xFF) {
            EXPECT_EQ(ch, u' ') << b;
            continue;
        }
        EXPECT_EQ(codepage::UnicodeToCp437(ch), b) << b;
    }
    EXPECT_EQ(rows[0xB][0], u'\u2591');
    EXPECT_EQ(rows[0xD][0xB], u'\u2588');
    EXPECT_TRUE(charset::CodePageTable(936).empty());
    EXPECT_TRUE(charset::CodePageTable(950).empty());
}

TEST(TypedText, LeavesOutWhatTheCodePageLacksAndCountsIt) {
    struct Case {
        int codePage;
        const char* utf8;
        const char* bytes;
        std::size_t lacking;
    } cases[] = {
        {437, "é中░", "\x82\xB0", 1},
        {437, "中文", "", 2},
        {437, "☺x", "\x01x", 0},
        {437, "←", "", 1},           // escape is never typed
        {950, "中们A", "\xA4\xA4" "A", 1},
        {936, "中☺", "\xD6\xD0?", 0}, // GBK as it always was
        {437, "", "", 0},
    };
    for (const Case& c : cases) {
        std::size_t lacking = 99;
        EXPECT_EQ(TypedFromUnicode(c.codePage, c.utf8, &lacking), c.bytes) << c.utf8;
        EXPECT_EQ(lacking, c.lacking) << c.utf8;
    }
}

struct Session {
    explicit Session(int codePage) {
        DocumentOptions options;
        options.codePage = codePage;
        doc.NewDocument(options);
    }
    CCellscribeDoc doc;
    CEditSession session{doc};
    CAnsiPage& page() { return doc.CurrentPage(); }
};

TEST(InsertCharacter, IsOneUndoStepInEveryCodePage) {
    struct Case {
        int codePage;
        std::string bytes;
        int cells;
    } cases[] = {{936, "\xA8\x80", 2}, {936, "x", 1}, {437, "\xB0", 1}, {437, "\xDB", 1},
                 {950, "\xA4\xA4", 2}};
    for (const Case& c : cases) {
        Session s(c.codePage);
        s.session.TypeBytes("ab");
        ASSERT_TRUE(s.session.InsertCharacter(c.bytes)) << c.codePage;
        for (std::size_t i = 0; i < c.bytes.size(); ++i)
            EXPECT_EQ(s.page().Byte(2 + int(i), 0), std::uint8_t(c.bytes[i])) << c.codePage;
        EXPECT_EQ(s.session.CaretX(), 2 + c.cells);
        // One undo takes the character and only it.
        s.session.Undo();
        EXPECT_EQ(s.page().Byte(2, 0), std::uint8_t(' ')) << c.codePage;
        EXPECT_EQ(s.page().Byte(1, 0), std::uint8_t('b')) << c.codePage;
        EXPECT_EQ(s.session.CaretX(), 2);
        EXPECT_TRUE(s.doc.IsModified()); // "ab" is still typed
    }
}

TEST(InsertCharacter, CP437HighByteStaysOneCell) {
    Session s(437);
    ASSERT_TRUE(s.session.InsertCharacter("\xDB"));
    ASSERT_TRUE(s.session.InsertCharacter("\xB1"));
    EXPECT_EQ(s.page().Byte(0, 0), 0xDB);
    EXPECT_EQ(s.page().Byte(1, 0), 0xB1);
    EXPECT_FALSE(s.page().IsLeadCell(0, 0));
    EXPECT_EQ(s.session.CaretX(), 2);
}

TEST(InsertCharacter, RefusesWhatIsNotOneCharacter) {
    struct Case {
        int codePage;
        std::string bytes;
    } cases[] = {{936, ""},         {936, "\xD6"}, // a lone lead
                 {936, "ab"},       {437, "\xB0\xB1"},
                 {950, "\xA4"},     {936, "\xD6\xD0\xD6"}};
    for (const Case& c : cases) {
        Session s(c.codePage);
        EXPECT_FALSE(s.session.InsertCharacter(c.bytes)) << c.codePage << " " << c.bytes.size();
        EXPECT_EQ(s.page().Byte(0, 0), std::uint8_t(' '));
        EXPECT_EQ(s.session.CaretX(), 0);
        EXPECT_FALSE(s.session.CanUndo());
        EXPECT_FALSE(s.doc.IsModified());
    }
}

TEST(CharGridCodePage, CharactersTheCodePageLacksCannotBeChosen) {
    CCharGridModel model;
    // "█中A☆" in GBK: CP437 has █ and A; Big5 has 中, A and ☆, and also █.
    model.SetText("\xA8\x80\xD6\xD0" "A" "\xA1\xEE");
    ASSERT_EQ(model.Rows().at(0).size(), 4u);
    for (int column = 0; column < 4; ++column)
        EXPECT_TRUE(model.CanHover({column, 0})) << "GBK keeps every character " << column;

    model.SetCodePage(437);
    EXPECT_TRUE(model.CanHover({0, 0}));
    EXPECT_FALSE(model.CanHover({1, 0}));
    EXPECT_FALSE(model.Enabled({1, 0}));
    EXPECT_TRUE(model.CanHover({2, 0}));
    EXPECT_FALSE(model.CanHover({3, 0}));
    EXPECT_FALSE(model.SetHover(GridCell{1, 0})); // the hover does not go there

    model.SetCodePage(950);
    EXPECT_TRUE(model.CanHover({1, 0}));
    EXPECT_TRUE(model.CanHover({3, 0}));

    // The hover and the choice leave a cell the new code page lacks.
    model.SetCodePage(936);
    model.SetHover(GridCell{1, 0});
    model.SetChosen(GridCell{1, 0});
    model.SetCodePage(437);
    EXPECT_FALSE(model.Hover());
    EXPECT_FALSE(model.Chosen());
}

TEST(CharGridCodePage, TheCp437TableSkipsBlanksAndTextControls) {
    CCharGridModel model;
    model.SetCodePage(437);
    model.SetRows(charset::CodePageTable(437));
    EXPECT_EQ(model.RowCount(), 16);
    EXPECT_EQ(model.MaxRowLength(), 16);
    EXPECT_TRUE(model.CanHover({1, 0}));    // ☺
    EXPECT_FALSE(model.CanHover({0, 0}));   // 0x00, blank
    EXPECT_FALSE(model.CanHover({0xB, 1})); // 0x1B, escape
    EXPECT_FALSE(model.CanHover({0, 2}));   // space
    EXPECT_TRUE(model.CanHover({0, 0xB}));  // ░
    EXPECT_FALSE(model.CanHover({0xF, 0xF}));
    // The keys walk onto a disabled cell without a hover there.
    ASSERT_TRUE(model.SetHover(GridCell{0x9, 1})); // ↓
    ASSERT_TRUE(model.Hover());
    EXPECT_EQ(model.KeyDown(0x27 /* right, onto 0x1A */), CCharGridModel::KeyResult::Moved);
    EXPECT_FALSE(model.Hover());
}

} // namespace
