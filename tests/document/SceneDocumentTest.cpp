// Documents of other code pages: which cells pair up in each, the scene's
// files opened (SAUCE, BIN, XBIN) and written back, the scene's fields in the
// document file, and UTF-8 made from any code page.
#include <gtest/gtest.h>

#include <random>

#include "codepage/CodePage.h"
#include "document/BinaryText.h"
#include "document/CellscribeDoc.h"
#include "document/PageText.h"
#include "document/SceneSave.h"
#include "document/Utf8Text.h"
#include "page/AnsiPage.h"
#include "page/AnsiReader.h"
#include "page/AnsiWriter.h"

namespace {

DocumentOptions Options(int codePage = 0) {
    DocumentOptions o;
    o.codePage = codePage;
    return o;
}

std::string SauceFile(const std::string& content, int width, bool ice, int comments = 0) {
    sauce::Record r;
    r.title = "Harbour";
    r.author = "drawer";
    r.group = "crew";
    r.date = "20240115";
    r.tInfo[0] = static_cast<std::uint16_t>(width);
    r.fontName = "IBM VGA";
    sauce::SetIceColours(r, ice);
    for (int i = 0; i < comments; ++i)
        r.comments.push_back("line " + std::to_string(i));
    return content + sauce::Encode(r, static_cast<std::uint32_t>(content.size()));
}

std::string RowText(const CAnsiPage& page, int row) {
    return std::string(reinterpret_cast<const char*>(page.TextRow(row)), page.Width());
}

// A text without its escape sequences.
std::string TextOf(const std::string& ansi) {
    std::string text;
    for (std::size_t i = 0; i < ansi.size(); ++i) {
        if (ansi[i] != '\x1b') {
            text += ansi[i];
            continue;
        }
        while (i < ansi.size() && !(ansi[i] >= '@' && ansi[i] <= '~' && ansi[i] != '['))
            ++i;
    }
    return text;
}

std::string SaveAnsi(CCellscribeDoc& doc) {
    std::string out;
    std::size_t written = 0;
    WritePageAnsiText(doc, 0, AnsiOutputOptions(), 0, [&](std::string_view piece) {
        out.append(piece);
        written += piece.size();
        return true;
    });
    return out + doc.SauceTailFor(written);
}

} // namespace

TEST(CodePageDocument, EachCodePagePairsItsOwnCells) {
    struct Row {
        int codePage;
        std::string text;  // one line of board text
        int leadColumn;    // a column where a two-cell character starts, or -1
        std::string kept;  // the cells the line leaves
    } rows[] = {
        // A GBK and a Big5 character whose halves have different colours.
        {936, "\x1b[31m\xD6\x1b[32m\xD0" "a", 0, "\xD6\xD0" "a"},
        {950, "\x1b[31m\xA4\x1b[32m\xA4" "a", 0, "\xA4\xA4" "a"},
        // CP437: the full block and the shades are one cell each.
        {437, "\xDB\xDB\xB0", -1, "\xDB\xDB\xB0"},
    };
    for (const Row& r : rows) {
        CCellscribeDoc doc;
        DocumentOptions o = Options(r.codePage);
        doc.NewDocument(o);
        CAnsiPage& page = doc.CurrentPage();
        EXPECT_EQ(page.CodePage(), r.codePage);
        ReadAnsi(page, 0, 0, r.text, false, kPasteAll, 0);
        EXPECT_EQ(RowText(page, 0).substr(0, r.kept.size()), r.kept) << r.codePage;
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(page.IsLeadCell(c, 0), c == r.leadColumn) << r.codePage << " column " << c;
        if (r.codePage != 437) {
            EXPECT_EQ(page.Attr(0, 0).foreground, 1);
            EXPECT_EQ(page.Attr(1, 0).foreground, 2) << "each half keeps its colour";
        }
        // A rectangle that cuts the character writes a space for its half.
        EXPECT_EQ(TextOf(WriteAnsi(page, 1, 0, 2, 0, false, AnsiOutputOptions())),
                  r.codePage == 437 ? "\xDB\xB0" : " a")
            << r.codePage;
    }
}

TEST(CodePageDocument, ASauceFileOpensAsCp437WithItsWidthAndFields) {
    const std::string content = "\x1b[1;33m" + std::string(10, '\xDB') + "\r\n\xB0\xB1\xB2";
    const std::string file = SauceFile(content, 10, true, 2);
    CCellscribeDoc doc;
    std::string error;
    ASSERT_TRUE(doc.OpenFromBytes(file, Options(), &error)) << error;
    EXPECT_EQ(doc.CodePage(), 437);
    EXPECT_EQ(doc.PageWidth(), 10) << "the record's width";
    EXPECT_EQ(doc.PageHeight(), 2);
    EXPECT_EQ(RowText(doc.CurrentPage(), 0), std::string(10, '\xDB'));
    EXPECT_EQ(RowText(doc.CurrentPage(), 1).substr(0, 3), "\xB0\xB1\xB2");
    EXPECT_TRUE(doc.CurrentPage().IceColours());
    EXPECT_EQ(doc.SauceTitle(), "Harbour");
    EXPECT_EQ(doc.author, "drawer");
    EXPECT_EQ(doc.comment, "line 0\r\nline 1");
    for (int row = 0; row < doc.PageHeight(); ++row)
        EXPECT_EQ(RowText(doc.CurrentPage(), row).find("SAUCE"), std::string::npos)
            << "the record is never page text";

    // Saved as ANSI and opened again: the same cells and the record byte for byte.
    const std::string saved = SaveAnsi(doc);
    const sauce::Split first = sauce::SplitFile(file), second = sauce::SplitFile(saved);
    ASSERT_TRUE(second.record);
    sauce::Record expected = *first.record;
    expected.fileSize = static_cast<std::uint32_t>(second.contentLength);
    EXPECT_EQ(*second.record, expected);
    CCellscribeDoc again;
    ASSERT_TRUE(again.OpenFromBytes(saved, Options(), &error)) << error;
    for (int row = 0; row < 2; ++row)
        EXPECT_EQ(RowText(again.CurrentPage(), row), RowText(doc.CurrentPage(), row));
    EXPECT_EQ(SaveAnsi(again), saved) << "a second round changes nothing";

    // Edited fields are written anew; "without SAUCE" leaves the record out.
    again.SetSauceFields("New title", "crew", "20250101");
    const sauce::Split edited = sauce::SplitFile(SaveAnsi(again));
    ASSERT_TRUE(edited.record);
    EXPECT_EQ(edited.record->title, "New title");
    EXPECT_EQ(edited.record->comments.size(), 2u);
    again.SetSaveWithoutSauce(true);
    EXPECT_FALSE(sauce::SplitFile(SaveAnsi(again)).record);
}

TEST(CodePageDocument, ARecordThatLiesAboutItsSizeIsWrittenBackAsRead) {
    // Content as the writer makes it, so the tail is all that could change.
    CCellscribeDoc first;
    std::string error;
    ASSERT_TRUE(first.OpenFromBytes(SauceFile("\x1b[31mAB\r\n\xDB", 80, false), Options(), &error));
    std::string file = SaveAnsi(first);
    file[file.size() - 128 + 90] = char(0x7F); // the size now says 127 bytes
    CCellscribeDoc doc;
    ASSERT_TRUE(doc.OpenFromBytes(file, Options(), &error)) << error;
    EXPECT_EQ(doc.Scene().sauce->fileSize, 127u);
    EXPECT_EQ(SaveAnsi(doc), file) << "byte for byte, the lying size too";
}

TEST(CodePageDocument, BinAndXBinOpenAndRoundTrip) {
    // XBIN with a palette, a font and compressed rows.
    binary_text::Picture p;
    p.width = 6;
    p.height = 3;
    std::mt19937 rng(3);
    for (int i = 0; i < 18; ++i) {
        p.chars.push_back(std::uint8_t(0xB0 + rng() % 4));
        p.attrs.push_back(std::uint8_t(rng() % 256));
    }
    std::array<std::uint8_t, 48> palette;
    for (std::size_t i = 0; i < 48; ++i)
        palette[i] = std::uint8_t(i);
    p.palette = palette;
    p.font.assign(256 * 16, 0x55);
    p.iceColours = true;
    const std::string xbin = binary_text::WriteXBin(p, true);
    CCellscribeDoc doc;
    std::string error;
    ASSERT_TRUE(doc.OpenFromBytes(xbin, Options(), &error)) << error;
    EXPECT_EQ(doc.CodePage(), 437);
    EXPECT_EQ(doc.PageWidth(), 6);
    EXPECT_EQ(doc.PageHeight(), 3);
    EXPECT_TRUE(doc.Scene().iceColours);
    EXPECT_EQ(doc.CurrentPage().Palette()[1], (3u * 255 / 63 << 16) | (4u * 255 / 63 << 8) | (5u * 255 / 63))
        << "the picture's own colours";
    binary_text::Picture back;
    ASSERT_TRUE(binary_text::ReadXBin(XBinFileOfFrame(doc, 0), {}, &back, &error)) << error;
    EXPECT_EQ(back.chars, p.chars);
    EXPECT_EQ(back.attrs, p.attrs);
    EXPECT_EQ(back.palette, p.palette);
    EXPECT_EQ(back.font, p.font);

    // Through the document file and back: palette, font and code page kept.
    const std::string ced = doc.SaveToBytes(AnsiOutputOptions());
    CCellscribeDoc reopened;
    ASSERT_TRUE(reopened.OpenFromBytes(ced, Options(), &error)) << error;
    EXPECT_EQ(reopened.CodePage(), 437);
    EXPECT_EQ(reopened.Scene().palette, p.palette);
    EXPECT_EQ(reopened.Scene().font, p.font);
    ASSERT_TRUE(binary_text::ReadXBin(XBinFileOfFrame(reopened, 0), {}, &back, &error)) << error;
    EXPECT_EQ(back.chars, p.chars);
    EXPECT_EQ(back.attrs, p.attrs);

    // BIN at a width its record gives.
    const std::string bin = BinFileOfFrame(doc, 0);
    CCellscribeDoc fromBin;
    DocumentOptions o = Options();
    o.binaryText = true;
    ASSERT_TRUE(fromBin.OpenFromBytes(bin, o, &error)) << error;
    EXPECT_EQ(fromBin.PageWidth(), 6);
    EXPECT_EQ(RowText(fromBin.CurrentPage(), 2), RowText(doc.CurrentPage(), 2));

    // A broken XBIN fails and leaves the open document as it was.
    EXPECT_FALSE(fromBin.OpenFromBytes(std::string("XBIN\x1A\x00\x00\x01\x00\x10\x00", 11), o, &error));
    EXPECT_NE(error.find("no picture"), std::string::npos) << error;
    EXPECT_EQ(fromBin.PageWidth(), 6);
}

TEST(CodePageDocument, BoardDocumentsKeepTheirFileAsItWas) {
    CCellscribeDoc doc;
    doc.NewDocument(Options());
    const std::string ced = doc.SaveToBytes(AnsiOutputOptions());
    EXPECT_EQ(ced.find("CodePage"), std::string::npos);
    EXPECT_EQ(ced.rfind("<?xml version=\"1.0\" encoding=\"gbk\" ?>", 0), 0u);
    CCellscribeDoc big5;
    big5.NewDocument(Options(950));
    const std::string b = big5.SaveToBytes(AnsiOutputOptions());
    EXPECT_NE(b.find("<CodePage>950</CodePage>"), std::string::npos);
    CCellscribeDoc reopened;
    std::string error;
    ASSERT_TRUE(reopened.OpenFromBytes(b, Options(), &error)) << error;
    EXPECT_EQ(reopened.CodePage(), 950);
    EXPECT_EQ(reopened.CurrentPage().CodePage(), 950);
}

TEST(CodePageDocument, Utf8TextOfEachCodePage) {
    struct Row {
        int codePage;
        std::string ansi, utf8;
    } rows[] = {
        {437, "\x1b\x1b[1;31m\xDB\x01\r\n\xB0", "\x1b\x1b[1;31m█☺\r\n░"},
        {936, "\x1b[32m\xD6\xD0" "a\r\n", "\x1b[32m中a\r\n"},
        {950, "\xA4\xA4\x1b[0m", "中\x1b[0m"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(AnsiTextToUtf8(r.codePage, r.ansi), r.utf8) << r.codePage;
        // Cut at every place, the pieces give the same text.
        for (std::size_t cut = 1; cut < r.ansi.size(); ++cut) {
            std::string out;
            CUtf8Text converter(r.codePage, [&out](std::string_view piece) {
                out.append(piece);
                return true;
            });
            converter.Write(std::string_view(r.ansi).substr(0, cut));
            converter.Write(std::string_view(r.ansi).substr(cut));
            converter.Finish();
            EXPECT_EQ(out, r.utf8) << r.codePage << " cut at " << cut;
        }
    }
}

TEST(CodePageDocument, ChangingTheCodePageKeepsEveryCharactersCells) {
    CCellscribeDoc doc;
    doc.NewDocument(Options(936));
    // 中 (no CP437 form), ─ (A9 A4 in GBK: one byte in CP437), "ab".
    ReadAnsi(doc.CurrentPage(), 0, 0, "\xD6\xD0\xA9\xA4" "ab", false, kPasteAll, 0);
    const std::string gbkRow = RowText(doc.CurrentPage(), 0);
    std::size_t replaced = 0;
    ASSERT_TRUE(doc.ChangeCodePage(437, &replaced));
    EXPECT_EQ(doc.CodePage(), 437);
    EXPECT_EQ(doc.CurrentPage().CodePage(), 437);
    EXPECT_TRUE(doc.IsModified());
    const std::string row = RowText(doc.CurrentPage(), 0);
    EXPECT_EQ(row.substr(0, 6), "? \xC4 ab") << "中 is lacking; ─ takes one byte and a blank";
    EXPECT_EQ(replaced, 1u);
    // And back: the line keeps its columns; ─ has a two-byte GBK form but one cell now.
    ASSERT_TRUE(doc.ChangeCodePage(936, &replaced));
    EXPECT_EQ(RowText(doc.CurrentPage(), 0).substr(0, 6), "? ? ab");
    EXPECT_EQ(replaced, 1u);
    EXPECT_FALSE(doc.ChangeCodePage(1252, &replaced));
    EXPECT_NE(gbkRow, row);
}
