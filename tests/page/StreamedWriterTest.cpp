// The writer's output handed on in pieces is the text it writes whole,
// wherever the pieces end: inside a sequence, between the two bytes of a
// character, between held-back line ends.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "page/AnsiPage.h"
#include "page/AnsiWriter.h"
#include "page/EscFormFilter.h"
#include "page/WriterBuffer.h"

namespace {

// A page of mixed cells: letters and two-byte characters under random
// looks, blank stretches, and empty rows in the middle and at the end.
void DrawMixed(CAnsiPage& page, unsigned seed) {
    std::mt19937 rng(seed);
    const int contentRows = page.Height() - 3;
    for (int y = 0; y < contentRows; ++y) {
        if (y % 5 == 3) continue; // an empty row between written ones
        for (int x = 0; x < page.Width(); ++x) {
            CellAttr a;
            a.foreground = rng() % 8;
            a.background = rng() % 3 == 0 ? rng() % 8 : 0;
            a.bold = rng() % 4 == 0;
            a.underline = rng() % 9 == 0;
            a.reverse = rng() % 7 == 0;
            a.blink = rng() % 11 == 0;
            a.font = rng() % 13 == 0 ? 2 : 1;
            const unsigned kind = rng() % 4;
            if (kind == 0 && x + 1 < page.Width()) {
                page.SetCell(x, y, 0xD6, a);
                page.SetCell(x + 1, y, 0xD0, rng() % 2 ? a : CellAttr());
                ++x;
            } else if (kind == 1) {
                page.SetCell(x, y, ' ', a);
            } else {
                page.SetCell(x, y, static_cast<std::uint8_t>('a' + rng() % 26), a);
            }
        }
    }
}

std::vector<AnsiOutputOptions> OptionSets() {
    AnsiOutputOptions plain;
    AnsiOutputOptions dark;
    dark.outputLightEsc = false;
    AnsiOutputOptions noCross;
    noCross.crossLineEsc = false;
    noCross.convertReverse = true;
    noCross.defaultHighlight = 1;
    return {plain, dark, noCross};
}

std::string Streamed(const CAnsiPage& page, bool padRows, const AnsiOutputOptions& options,
                     std::size_t pieceBytes, std::vector<std::size_t>* sizes = nullptr) {
    std::string joined;
    WriteAnsiPieces(
        page, 0, 0, page.Width() - 1, page.Height() + 1, padRows, options,
        [&](std::string_view piece) {
            joined.append(piece);
            if (sizes) sizes->push_back(piece.size());
            return true;
        },
        pieceBytes);
    return joined;
}

} // namespace

TEST(StreamedWriter, AnyPieceSizeGivesTheWholeText) {
    CAnsiPage page;
    page.Resize(23, 11);
    DrawMixed(page, 7);
    for (const AnsiOutputOptions& options : OptionSets()) {
        for (bool pad : {false, true}) {
            const std::string whole =
                WriteAnsi(page, 0, 0, page.Width() - 1, page.Height() + 1, pad, options);
            ASSERT_GT(whole.size(), 200u);
            for (std::size_t piece : {1, 2, 3, 5, 7, 13, 64, 4096, 1 << 20})
                EXPECT_EQ(Streamed(page, pad, options, piece), whole)
                    << "piece " << piece << " pad " << pad;
        }
    }
}

TEST(StreamedWriter, PiecesAreFullUntilTheLast) {
    CAnsiPage page;
    page.Resize(23, 11);
    DrawMixed(page, 3);
    std::vector<std::size_t> sizes;
    const std::string text = Streamed(page, false, AnsiOutputOptions(), 100, &sizes);
    ASSERT_GT(sizes.size(), 2u);
    for (std::size_t i = 0; i + 1 < sizes.size(); ++i)
        EXPECT_EQ(sizes[i], 100u) << "piece " << i;
    EXPECT_GE(sizes.back(), 1u);
    EXPECT_LE(sizes.back(), 100u);
}

TEST(StreamedWriter, TrailingEmptyRowsAreDroppedOrKeptAsWhole) {
    CAnsiPage page;
    page.Resize(4, 6);
    page.SetCell(1, 1, 'x', CellAttr());
    for (std::size_t piece : {1, 3}) {
        EXPECT_EQ(Streamed(page, false, AnsiOutputOptions(), piece), "\r\n x\x1b\x1b[m");
        EXPECT_EQ(Streamed(page, true, AnsiOutputOptions(), piece),
                  "\r\n x\r\n\r\n\r\n\r\n\r\n\r\n\r\n\x1b\x1b[m");
    }
    CAnsiPage empty;
    empty.Resize(4, 3);
    EXPECT_EQ(Streamed(empty, false, AnsiOutputOptions(), 1), "\x1b\x1b[m");
}

TEST(StreamedWriter, ARefusedPieceStopsTheWriter) {
    CAnsiPage page;
    page.Resize(40, 200);
    DrawMixed(page, 11);
    int calls = 0;
    WriteAnsiPieces(
        page, 0, 0, 39, 199, true, AnsiOutputOptions(),
        [&](std::string_view) {
            ++calls;
            return false;
        },
        64);
    // The row being written when the sink refused is finished into the
    // buffer, but nothing more reaches the sink.
    EXPECT_EQ(calls, 1);
}

TEST(StreamedWriter, StringModeAppendsToWhatIsThere) {
    CAnsiPage page;
    page.Resize(3, 2);
    page.SetCell(0, 0, 'a', CellAttr());
    std::string text = "head";
    {
        CWriterBuffer out(text);
        out.Append(std::string_view("|"));
        out.LineBreak();
        out.LineBreak();
        AppendAnsi(out, page, 0, 0, 2, 1, false, AnsiOutputOptions());
        out.LineBreak();
        out.DropLineBreaks();
        EXPECT_EQ(out.Written(), 14u); // the held-back line end not counted
    }
    EXPECT_EQ(text, "head|\r\n\r\na\x1b\x1b[m");
}

TEST(EscFormFilter, AnyCutGivesWhatTheWholeTextGives) {
    const std::string texts[] = {
        "\x1b\x1b[1;31mA\x1b\x1b[m",
        "\x1b\x1b\x1b\x1b\x1b", // an odd run: pairs from the left
        "a\x1b"
        "b\x1b\x1b"
        "c\x1b",                           // single ESCs stay
        "\xd6\xd0\x1b\x1b[4I\xd6\xd0\x1b", // two-byte characters around a code
        "",
    };
    for (const std::string& text : texts) {
        for (int form : {0, 1}) {
            const std::string whole = ApplyEscType(text, form);
            // Every way of cutting the text in two, and in pieces of one byte.
            for (std::size_t cut = 0; cut <= text.size(); ++cut) {
                std::string got;
                CEscFormFilter filter(form, [&](std::string_view p) {
                    got.append(p);
                    return true;
                });
                EXPECT_TRUE(filter.Put(std::string_view(text).substr(0, cut)));
                EXPECT_TRUE(filter.Put(std::string_view(text).substr(cut)));
                EXPECT_EQ(got, whole) << "cut " << cut << " form " << form;
            }
            std::string bytewise;
            CEscFormFilter filter(form, [&](std::string_view p) {
                bytewise.append(p);
                return true;
            });
            for (char c : text)
                filter.Put(std::string_view(&c, 1));
            EXPECT_EQ(bytewise, whole) << "form " << form;
        }
    }
}

TEST(EscFormFilter, PassesARefusalOn) {
    CEscFormFilter filter(0, [](std::string_view) { return false; });
    EXPECT_FALSE(filter.Put("\x1b\x1b[m"));
    CEscFormFilter doubled(1, [](std::string_view) { return false; });
    EXPECT_FALSE(doubled.Put("\x1b\x1b[m"));
}
