// Horizontal and vertical flips with the built-in tables and profile tables.
#include <gtest/gtest.h>

#include "DocHelpers.h"
#include "codepage/CodePage.h"
#include "edit/Flip.h"
#include "gbk/Gbk.h"
#include "profile/Profile.h"
#include "settings/AppOptions.h"

namespace {

std::string G(const char* utf8) {
    return gbk::FromUtf8(utf8);
}

// Every row holds whole characters only (no lead byte without its trail) and no zero byte.
bool RowsWhole(const CAnsiPage& page) {
    for (int y = 0; y < page.Height(); ++y) {
        const std::uint8_t* row = page.TextRow(y);
        for (int x = 0; x < page.Width(); ++x) {
            if (row[x] == 0) return false;
            if (gbk::IsLeadByte(row[x])) {
                if (x + 1 >= page.Width()) return false;
                ++x;
            }
        }
    }
    return true;
}

} // namespace

TEST(FlipTables, BuiltInTablesAreThePublishedTexts) {
    // The tables as published, in UTF-8; the defaults are their CP936 bytes.
    const char* horz =
        "'/(>]}◢◥╭╰〈﹙﹛﹝（“‘〝ˊヾ↗↘→╲≥《﹤＜≮≤［︳｛〖【〔≦┌└┍┕┎┖┏┗├┝┞┟┠┡┢┣┱┭┵┹┽╃╅╉╒╓╔╘╙╚╞╟╠"
        "`\\)<[{◣◤╮╯〉﹚﹜﹞）”’〞ˋゞ↖↙←╱≤》﹥＞≯≥］▕｝〗】〕≧┐┘┑┙┒┚┓┛┤┥┦┧┨┩┪┫┲┮┶┺┾╄╆╊╕╖╗╛╜╝╡╢╣";
    const char* vert = "/▔￣╱／＾∧◢◣┞┡┦┩┱┲┭┮┺╀╃╄╇╒╓╔╕╖╗╤╥╦︻︵︹︿︽︷﹋╭╯⌒〝ˊ∪∵↗↖↑\\＿＿╲﹨ˇ∨◥◤┟┢┧"
                       "┪┹┺┵┶┲╁╅╆╈╘╙╚╛╜╝╧╨╩︼︶︺﹀︾︸﹏╰╮︶"
                       "\"ˋ∩∴↘↙↓";
    FlipTableSettings t = FlipTableSettings::Defaults();
    EXPECT_EQ(gbk::ToUtf8(t.HorzTransChars), horz);
    EXPECT_EQ(gbk::ToUtf8(t.VertTransChars), vert);
    EXPECT_EQ(gbk::ToUtf16(t.HorzTransChars).size(), 140u);
    EXPECT_EQ(gbk::ToUtf16(t.VertTransChars).size(), 96u);
}

TEST(FlipTables, ProfileKeysReplaceTheBuiltInTablesUnlessEmpty) {
    profile::CProfile p;
    ASSERT_TRUE(p.Parse("[Data]\nHorzTransChars=ab\nVertTransChars=\n"));
    FlipTableSettings t = FlipTableSettings::Load(p);
    EXPECT_EQ(t.HorzTransChars, "ab");
    EXPECT_EQ(t.VertTransChars, FlipTableSettings::Defaults().VertTransChars);
}

TEST(FlipTables, PartnersByFirstOccurrenceAndOnlyOfTheSameWidth) {
    CFlipTable h, v;
    ASSERT_TRUE(h.Parse(FlipTableSettings::Defaults().HorzTransChars));
    ASSERT_TRUE(v.Parse(FlipTableSettings::Defaults().VertTransChars));
    struct Row {
        const CFlipTable* table;
        const char* from;
        const char* to;
    } rows[] = {
        {&h, "'", "`"},
        {&h, "`", "'"},
        {&h, "/", "\\"},
        {&h, "(", ")"},
        {&h, "◢", "◣"},
        {&h, "┌", "┐"},
        {&h, "≥", "≤"},
        {&h, "≤", "≥"}, // first occurrences decide
        {&h, "A", "A"},
        {&h, "宋", "宋"},
        {&v, "/", "\\"},
        {&v, "▔", "＿"},
        {&v, "◢", "◥"},
        {&v, "∧", "∨"},
        {&v, "↑", "↓"},
        {&v, "＿", "▔"},
        // 〝 (two bytes) and the double quote (one byte) differ in width: left alone.
        {&v, "〝", "〝"},
        {&v, "\"", "\""},
    };
    for (const Row& r : rows) {
        std::string from = G(r.from);
        EXPECT_EQ(std::string(r.table->Partner(from)), G(r.to)) << r.from;
    }
}

TEST(FlipTables, OddTablesChangeNothing) {
    CAnsiPage page;
    page.Resize(4, 2);
    PutText(page, 0, 0, "/(ab");
    const std::string before = RowText(page, 0);
    for (const std::string& table : {std::string("abc"), G("◢◣◥")}) {
        EXPECT_EQ(FlipHorizontal(page, {0, 0, 3, 1}, table, 0, 0), FlipStatus::OddTable);
        EXPECT_EQ(FlipVertical(page, {0, 0, 3, 1}, table, 0, 0), FlipStatus::OddTable);
        EXPECT_EQ(RowText(page, 0), before);
        EXPECT_FALSE(page.UndoLog().HasSteps());
    }
}

TEST(FlipHorizontal, MirrorsCharactersAndAttributes) {
    const std::string table = FlipTableSettings::Defaults().HorzTransChars;
    struct Row {
        const char* name;
        const char* text; // row 0 from column 0 (UTF-8)
        CellRect sel;
        const char* expect;
    } rows[] = {
        {"slash paren triangle", "/(◢", {0, 0, 3, 0}, "◣)\\"},
        {"left edge on a trail widens", "x◢ab", {2, 0, 3, 0}, "xa◣b"},
        {"right edge on a lead widens", "ab◢c", {0, 0, 2, 0}, "◣bac"},
        {"characters without partner", "宋A", {0, 0, 2, 0}, "A宋"},
    };
    for (const Row& r : rows) {
        CAnsiPage page;
        page.Resize(6, 1);
        PutText(page, 0, 0, G(r.text));
        ASSERT_EQ(FlipHorizontal(page, r.sel, table, 0, 0), FlipStatus::Done);
        std::string expect = G(r.expect);
        EXPECT_EQ(RowText(page, 0).substr(0, expect.size()), expect) << r.name;
        EXPECT_TRUE(RowsWhole(page)) << r.name;
    }
    // Attributes go per cell: the two halves of a character exchange theirs.
    CAnsiPage page;
    page.Resize(3, 1);
    PutText(page, 0, 0, G("◢"), Colours(1, 0));
    page.SetAttr(1, 0, Colours(2, 0));
    PutText(page, 2, 0, "/", Colours(3, 0));
    FlipHorizontal(page, {0, 0, 2, 0}, table, 0, 0);
    EXPECT_EQ(RowText(page, 0), "\\" + G("◣"));
    EXPECT_EQ(page.Attr(0, 0).foreground, 3);
    EXPECT_EQ(page.Attr(1, 0).foreground, 2);
    EXPECT_EQ(page.Attr(2, 0).foreground, 1);
}

TEST(FlipHorizontal, UndoRestoresAndFlippingTwiceIsIdentity) {
    const std::string table = FlipTableSettings::Defaults().HorzTransChars;
    std::mt19937 rng(5);
    CAnsiPage page;
    page.Resize(20, 4);
    FillRandom(page, rng);
    CAnsiPage original;
    original.CopyFrom(page);
    FlipHorizontal(page, {3, 0, 15, 3}, table, 0, 0);
    EXPECT_TRUE(RowsWhole(page));
    page.UndoLog().Undo();
    EXPECT_TRUE(SameCells(page, original));
    page.UndoLog().Redo();
    FlipHorizontal(page, {3, 0, 15, 3}, table, 0, 0);
    // Widening is the same both times only when the edges meet whole
    // characters; the generated rows may differ at the edges, so compare rows
    // whose edges were whole before.
    for (int y = 0; y < 4; ++y) {
        bool leftWhole = !original.IsLeadCell(2, y);
        bool rightWhole = !original.IsLeadCell(15, y);
        if (leftWhole && rightWhole) {
            EXPECT_EQ(RowText(page, y), RowText(original, y)) << y;
        }
    }
}

TEST(FlipHorizontal, LoneLeadByteInTheLastColumnNeverPairsWithAStranger) {
    CAnsiPage page;
    page.Resize(3, 1);
    PutText(page, 0, 0, std::string("ab\xcb"));
    FlipHorizontal(page, {0, 0, 2, 0}, FlipTableSettings::Defaults().HorzTransChars, 0, 0);
    EXPECT_EQ(RowText(page, 0), " ba");
    EXPECT_TRUE(RowsWhole(page));
}

TEST(FlipVertical, ExchangesRowsAndTransformsCharacters) {
    const std::string table = FlipTableSettings::Defaults().VertTransChars;
    struct Row {
        const char* name;
        std::vector<const char*> rows;
        CellRect sel;
        std::vector<const char*> expect;
    } rows[] = {
        {"one row only transforms", {"◢/ab"}, {0, 0, 3, 0}, {"◥\\ab"}},
        {"odd count keeps the middle row", {"ab", "↑c", "de"}, {0, 0, 1, 2}, {"de", "↓c", "ab"}},
        {"even count", {"/x", "yz"}, {0, 0, 1, 1}, {"yz", "\\x"}},
        {"width-changing pair left alone", {"〝\"", "ab "}, {0, 0, 2, 1}, {"ab ", "〝\""}},
        {"cut character at the left edge is blanked",
         {"宋ab", "cdef"},
         {1, 0, 3, 1},
         {" def", "c ab"}},
        {"cut character at the right edge is blanked",
         {"ab宋", "cdef"},
         {0, 0, 2, 1},
         {"cde ", "ab f"}},
        {"cut character in the middle row stays",
         {"宋a", "宋b", "cde"},
         {1, 0, 2, 2},
         {" de", "宋b", "c a"}},
    };
    for (const Row& r : rows) {
        CAnsiPage page;
        page.Resize(6, static_cast<int>(r.rows.size()));
        for (std::size_t y = 0; y < r.rows.size(); ++y)
            PutText(page, 0, static_cast<int>(y), G(r.rows[y]));
        CAnsiPage before;
        before.CopyFrom(page);
        ASSERT_EQ(FlipVertical(page, r.sel, table, 0, 0), FlipStatus::Done) << r.name;
        for (std::size_t y = 0; y < r.expect.size(); ++y) {
            std::string e = G(r.expect[y]);
            EXPECT_EQ(RowText(page, static_cast<int>(y)).substr(0, e.size()), e)
                << r.name << " row " << y;
        }
        EXPECT_TRUE(RowsWhole(page)) << r.name;
        // The undo step covers everything the flip touched, blanked halves included.
        page.UndoLog().Undo();
        EXPECT_TRUE(SameCells(page, before)) << r.name;
    }
}

TEST(FlipVertical, AttributesMoveWithTheirRows) {
    CAnsiPage page;
    page.Resize(2, 2);
    PutText(page, 0, 0, "ab", Colours(1, 2, 1));
    PutText(page, 0, 1, "cd", Colours(3, 4));
    FlipVertical(page, {0, 0, 1, 1}, FlipTableSettings::Defaults().VertTransChars, 0, 0);
    EXPECT_EQ(page.Attr(0, 0), Colours(3, 4));
    EXPECT_EQ(page.Attr(1, 1), Colours(1, 2, 1));
}

namespace {

std::string InPage(int codePage, const char* utf8) {
    return codepage::FromUtf8(codePage, utf8, nullptr, true);
}

} // namespace

// Each character's partner in each code page, with the built-in tables: CP437
// has its own one-byte images (half blocks, box drawing, arrows) and takes the
// GBK tables' ASCII and box pairs through Unicode; Big5 takes them through
// Unicode in its own two-byte form.
TEST(FlipTables, PartnersInEveryCodePage) {
    const FlipTableSettings defaults = FlipTableSettings::Defaults();
    struct Row {
        int codePage;
        bool horizontal;
        const char* from;
        const char* to;
    } rows[] = {
        {437, true, "▌", "▐"},   {437, true, "▐", "▌"},   {437, true, "┌", "┐"},
        {437, true, "└", "┘"},   {437, true, "├", "┤"},   {437, true, "╔", "╗"},
        {437, true, "╚", "╝"},   {437, true, "╠", "╣"},   {437, true, "╒", "╕"},
        {437, true, "╟", "╢"},   {437, true, "/", "\\"},  {437, true, "(", ")"},
        {437, true, "<", ">"},   {437, true, "[", "]"},   {437, true, "{", "}"},
        {437, true, "«", "»"},   {437, true, "►", "◄"},   {437, true, "→", "←"},
        {437, true, "'", "`"},   {437, true, "▀", "▀"},   {437, true, "░", "░"},
        {437, true, "A", "A"},   {437, false, "▀", "▄"},  {437, false, "▄", "▀"},
        {437, false, "┌", "└"},  {437, false, "┐", "┘"},  {437, false, "┬", "┴"},
        {437, false, "╔", "╚"},  {437, false, "╦", "╩"},  {437, false, "╤", "╧"},
        {437, false, "/", "\\"}, {437, false, "↑", "↓"},  {437, false, "▲", "▼"},
        {437, false, "⌠", "⌡"},  {437, false, "▌", "▌"},  {950, true, "◢", "◣"},
        {950, true, "（", "）"}, {950, true, "┌", "┐"},  {950, true, "/", "\\"},
        {950, false, "◢", "◥"}, {950, false, "＿", "▔"}, {950, false, "↑", "↓"},
        {950, false, "中", "中"},
    };
    for (const Row& r : rows) {
        CFlipTable table;
        const std::string& text = r.horizontal ? defaults.HorzTransChars : defaults.VertTransChars;
        ASSERT_TRUE(table.Parse(text, r.codePage, MirrorPairs(r.codePage, r.horizontal)));
        const std::string from = InPage(r.codePage, r.from);
        ASSERT_FALSE(from.empty());
        EXPECT_EQ(std::string(table.Partner(from)), InPage(r.codePage, r.to))
            << r.codePage << (r.horizontal ? " horizontal " : " vertical ") << r.from;
    }
}

// A CP437 page flips byte by byte: no byte pairs with its neighbour, so a row
// of high bytes mirrors into the same count of cells.
TEST(FlipHorizontal, Cp437RowsMirrorEveryByte) {
    CAnsiPage page;
    page.SetCodePage(437);
    page.Resize(5, 2);
    PutText(page, 0, 0, "\xDD\xDA\xB0\xB1\xC4");
    ASSERT_EQ(FlipHorizontal(page, {0, 0, 4, 0}, FlipTableSettings::Defaults().HorzTransChars, 0,
                             0),
              FlipStatus::Done);
    EXPECT_EQ(RowText(page, 0), "\xC4\xB1\xB0\xBF\xDE");
    PutText(page, 0, 0, "\xDF\xDA\xC9" "ab");
    PutText(page, 0, 1, "\xDF\xDF\xDF" "cd");
    ASSERT_EQ(FlipVertical(page, {0, 0, 2, 1}, FlipTableSettings::Defaults().VertTransChars, 0, 0),
              FlipStatus::Done);
    EXPECT_EQ(RowText(page, 0), "\xDC\xDC\xDC" "ab");
    EXPECT_EQ(RowText(page, 1), "\xDC\xC0\xC8" "cd");
}
