// Replace over the selection, the page and all pages, with the length rules.
#include <gtest/gtest.h>

#include "DocHelpers.h"
#include "edit/Replace.h"

TEST(ReplaceLength, PadAndCut) {
    struct Row {
        const char* name;
        std::string replacement;
        std::size_t findLength;
        bool pad;
        std::string expect;
    } rows[] = {
        {"shorter, yes: padded", "x", 2, true, "x "},
        {"shorter, no: kept", "x", 2, false, "x"},
        {"longer: cut", "abcd", 2, false, "ab"},
        {"cut keeps a whole character",
         "\xcb\xce"
         "ab",
         3, false,
         "\xcb\xce"
         "a"},
        {"cut would split a character", "a\xcb\xce", 2, false, "a "},
        {"cut to nothing", "ab", 0, false, ""},
        {"equal length", "ab", 2, true, "ab"},
    };
    for (const Row& r : rows) {
        std::string got =
            r.replacement.size() < r.findLength
                ? (r.pad ? PadReplacement(r.replacement, r.findLength) : r.replacement)
                : CutReplacement(r.replacement, r.findLength);
        EXPECT_EQ(got, r.expect) << r.name;
    }
}

namespace {

void TwoPages(CCellscribeDoc& doc) {
    doc.NewDocument(SizedOptions(8, 2));
    doc.InsertFrames(1, true, false);
    for (int i = 0; i < 2; ++i) {
        PutText(doc.Page(i), 0, 0, "abXabXab");
        PutText(doc.Page(i), 0, 1,
                "\xcb\xce"
                "ab"
                "\xb0\xa1"
                "ab");
    }
    doc.SetModifiedFlag(false);
}

} // namespace

TEST(Replace, TextRulesAndScopes) {
    CellRect sel{3, 0, 5, 1};
    struct Row {
        const char* name;
        ReplaceScope scope;
        std::string find, replacement;
        const CellRect* selection;
        const char* row0;
        std::string row1;
        bool otherPageChanged;
    } rows[] = {
        {"page: every match", ReplaceScope::Page, "ab", "cd", nullptr, "cdXcdXcd",
         "\xcb\xce"
         "cd"
         "\xb0\xa1"
         "cd",
         false},
        {"shorter kept: only its bytes", ReplaceScope::Page, "ab", "z", nullptr, "zbXzbXzb",
         "\xcb\xce"
         "zb"
         "\xb0\xa1"
         "zb",
         false},
        {"selection only", ReplaceScope::Selection, "ab", "QQ", &sel, "abXQQXab",
         "\xcb\xce"
         "ab"
         "\xb0\xa1"
         "ab",
         false},
        {"all pages", ReplaceScope::AllPages, "X", "-", nullptr, "ab-ab-ab",
         "\xcb\xce"
         "ab"
         "\xb0\xa1"
         "ab",
         true},
        // "\xce\x61" is the trail of 宋 and "a": never a match start.
        {"no match on a trail byte", ReplaceScope::Page,
         "\xce"
         "a",
         "zz", nullptr, "abXabXab",
         "\xcb\xce"
         "ab"
         "\xb0\xa1"
         "ab",
         false},
        {"longer replacement is cut", ReplaceScope::Page, "X", "+++", nullptr, "ab+ab+ab",
         "\xcb\xce"
         "ab"
         "\xb0\xa1"
         "ab",
         false},
    };
    for (const Row& r : rows) {
        CCellscribeDoc doc;
        TwoPages(doc);
        ReplaceRequest req;
        req.scope = r.scope;
        req.find = r.find;
        req.replacement = r.replacement;
        ASSERT_TRUE(ReplaceInRange(doc, req, r.selection)) << r.name;
        EXPECT_EQ(RowText(doc.Page(0), 0), r.row0) << r.name;
        EXPECT_EQ(RowText(doc.Page(0), 1), r.row1) << r.name;
        EXPECT_EQ(RowText(doc.Page(1), 0) != "abXabXab", r.otherPageChanged) << r.name;
        const bool changed = std::string(r.row0) != "abXabXab" || r.otherPageChanged;
        EXPECT_EQ(doc.IsModified(), changed) << r.name;
        // A page that changed has one undo step that takes the change back.
        EXPECT_EQ(doc.Page(0).UndoLog().StepCount(), std::string(r.row0) != "abXabXab" ? 1 : 0)
            << r.name;
        doc.Page(0).UndoLog().Undo();
        EXPECT_EQ(RowText(doc.Page(0), 0), "abXabXab") << r.name;
    }
}

TEST(Replace, NothingChangesWithoutAMatchOrWithEqualTexts) {
    CCellscribeDoc doc;
    TwoPages(doc);
    ReplaceRequest req;
    req.find = "ab";
    req.replacement = "ab";
    ASSERT_TRUE(ReplaceInRange(doc, req, nullptr));
    EXPECT_FALSE(doc.IsModified());
    req.find = "nope";
    req.replacement = "yes!";
    ASSERT_TRUE(ReplaceInRange(doc, req, nullptr));
    EXPECT_FALSE(doc.IsModified());
    req.scope = ReplaceScope::Selection;
    EXPECT_FALSE(ReplaceInRange(doc, req, nullptr));
    req.scope = ReplaceScope::Page;
    req.fgFrom = 16;
    EXPECT_FALSE(ReplaceInRange(doc, req, nullptr));
}

TEST(Replace, ColourRules) {
    struct Row {
        const char* name;
        int fgFrom, fgTo, bgFrom, bgTo;
        CellAttr cell, expect;
    } rows[] = {
        {"black to bright white by default", 0, -1, -1, -1, Colours(0, 0), Colours(7, 0, 1)},
        {"bold counts as +8", 9, 3, -1, -1, Colours(1, 0, 1), Colours(3, 0, 0)},
        {"not bold does not match +8", 9, 3, -1, -1, Colours(1, 0, 0), Colours(1, 0, 0)},
        {"equal from and to change nothing", -1, -1, 1, 1, Colours(7, 1), Colours(7, 1)},
        {"background to black by default", -1, -1, 4, -1, Colours(7, 4), Colours(7, 0)},
        {"both at once", 7, 10, 0, 5, Colours(7, 0), Colours(2, 5, 1)},
    };
    for (const Row& r : rows) {
        CCellscribeDoc doc;
        doc.NewDocument(SizedOptions(2, 1));
        PutText(doc.Page(0), 0, 0, "ab", r.cell);
        ReplaceRequest req;
        req.fgFrom = r.fgFrom;
        req.fgTo = r.fgTo;
        req.bgFrom = r.bgFrom;
        req.bgTo = r.bgTo;
        ASSERT_TRUE(ReplaceInRange(doc, req, nullptr)) << r.name;
        EXPECT_EQ(doc.Page(0).Attr(1, 0), r.expect) << r.name;
        EXPECT_EQ(doc.IsModified(), r.cell != r.expect) << r.name;
    }
}

// A document of another code page is searched in its own characters: CP437
// never pairs bytes, so a shade byte after a high byte is a match; Big5 pairs
// them as GBK does.
TEST(Replace, MatchesWalkTheDocumentsCodePage) {
    const struct {
        int codePage;
        std::string row, find, replacement, expect;
    } cases[] = {
        // 0xB0 0xB0 is one GBK character, two CP437 shades.
        {437, "\xB0\xB0\xB0x", "\xB0", "\xDB", "\xDB\xDB\xDBx"},
        {437, "a\xC4\xB0", "\xB0", "#", "a\xC4#"},
        // In Big5 the same bytes pair: a match must begin on a character.
        {950, "a\xC4\xB0", "\xB0", "#", "a\xC4\xB0"},
        {950, "\xA4\xA4x", "\xA4\xA4", "ab", "abx"},
    };
    for (const auto& c : cases) {
        CCellscribeDoc doc;
        doc.NewDocument(SizedOptions(int(c.row.size()), 1));
        ASSERT_TRUE(doc.ChangeCodePage(c.codePage));
        PutText(doc.Page(0), 0, 0, c.row);
        ReplaceRequest req;
        req.find = c.find;
        req.replacement = c.replacement;
        ASSERT_TRUE(ReplaceInRange(doc, req, nullptr));
        EXPECT_EQ(RowText(doc.Page(0), 0), c.expect) << c.codePage << " " << c.row;
    }
    // Cutting a longer replacement: in CP437 a high byte is a whole character.
    EXPECT_EQ(CutReplacement("a\xCB\xCE", 2, 437), "a\xCB");
    EXPECT_EQ(CutReplacement("a\xCB\xCE", 2, 950), "a ");
}
