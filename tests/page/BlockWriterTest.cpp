// The writer on several threads, block by block, gives the bytes of the
// writer going row by row, whatever rows the blocks begin after: rows with
// text, rows of coloured or underlined blanks, long stretches of blank rows.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "page/AnsiPage.h"
#include "page/AnsiRows.h"
#include "page/AnsiWriter.h"
#include "page/BlockWriter.h"
#include "page/WriterBuffer.h"

namespace {

enum class RowKind { Text, Blank, ColouredBlanks, Empty };

// Each row one of the kinds, drawn from `kinds` in turn; cells of random looks.
void Draw(CAnsiPage& page, unsigned seed, const std::vector<RowKind>& kinds) {
    std::mt19937 rng(seed);
    for (int y = 0; y < page.Height(); ++y) {
        const RowKind kind = kinds[static_cast<std::size_t>(y) % kinds.size()];
        if (kind == RowKind::Empty) continue;
        for (int x = 0; x < page.Width(); ++x) {
            CellAttr a;
            a.foreground = rng() % 8;
            a.background = rng() % 2 ? rng() % 8 : 0;
            a.bold = rng() % 3 == 0;
            a.underline = rng() % 6 == 0;
            a.reverse = rng() % 5 == 0;
            a.blink = rng() % 9 == 0;
            a.font = rng() % 7 == 0 ? 3 : 1;
            if (rng() % 4 != 0 && x > 0) a = page.Attr(x - 1, y); // runs of one look
            std::uint8_t b = ' ';
            if (kind == RowKind::Text && rng() % 3 != 0) {
                if (rng() % 4 == 0 && x + 1 < page.Width()) {
                    page.SetCell(x, y, 0xB0, a);
                    page.SetCell(++x, y, 0xA1, a);
                    continue;
                }
                b = static_cast<std::uint8_t>('a' + rng() % 26);
            }
            if (kind == RowKind::Blank) a = CellAttr();
            page.SetCell(x, y, b, a);
        }
        // A lead byte cut by the right edge.
        if (kind == RowKind::Text && rng() % 4 == 0)
            page.SetCell(page.Width() - 1, y, 0xB0, CellAttr());
    }
}

std::vector<AnsiOutputOptions> OptionSets() {
    AnsiOutputOptions light;
    AnsiOutputOptions dark;
    dark.outputLightEsc = false;
    AnsiOutputOptions noCross;
    noCross.crossLineEsc = false;
    AnsiOutputOptions converted;
    converted.convertReverse = true;
    converted.defaultHighlight = 1;
    return {light, dark, noCross, converted};
}

std::string InBlocks(const CAnsiPage& page, int left, int right, const AnsiOutputOptions& options,
                     int threads, int blockRows, std::size_t pieceBytes) {
    std::string joined;
    const PieceSink sink = [&](std::string_view piece) {
        joined.append(piece);
        return true;
    };
    {
        CWriterBuffer out(sink, pieceBytes);
        WriteAnsiRowsInBlocks(out, page, left, right, 0, page.Height() - 1, options, threads,
                              blockRows);
        // What the writer holds back after the last row goes too.
        out.Append(std::to_string(out.PendingLineBreaks()));
    }
    return joined;
}

std::string RowByRow(const CAnsiPage& page, int left, int right, const AnsiOutputOptions& options) {
    std::string text;
    {
        CWriterBuffer out(text);
        packed::Attr prev = packed::Reset(options.defaultHighlight);
        WriteAnsiRows(out, page, left, right, 0, page.Height() - 1, options, prev);
        out.Append(std::to_string(out.PendingLineBreaks()));
    }
    return text;
}

} // namespace

TEST(BlockWriter, BlocksOnThreadsGiveTheRowByRowBytes) {
    using K = RowKind;
    // Longer than a block looks back: blocks wait for the one before.
    std::vector<RowKind> longBlanks(150, K::ColouredBlanks);
    longBlanks[0] = K::Text;
    struct Case {
        const char* name;
        std::vector<RowKind> kinds;
        int rows;
    } cases[] = {
        {"rows of text", {K::Text}, 90},
        {"text and blank rows by turns", {K::Text, K::Blank, K::ColouredBlanks}, 90},
        {"coloured blanks under text", {K::Text, K::ColouredBlanks, K::ColouredBlanks}, 90},
        {"empty rows between text", {K::Text, K::Empty, K::Empty, K::Empty}, 90},
        {"long stretches of blanks", longBlanks, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CAnsiPage page;
        page.Resize(17, c.rows);
        Draw(page, static_cast<unsigned>(c.rows), c.kinds);
        for (const AnsiOutputOptions& options : OptionSets()) {
            for (int left : {0, 3}) {
                const std::string expected = RowByRow(page, left, 15, options);
                ASSERT_GT(expected.size(), 100u);
                for (int threads : {1, 2, 4})
                    for (int blockRows : {1, 3, 7, 64})
                        EXPECT_EQ(InBlocks(page, left, 15, options, threads, blockRows, 13),
                                  expected)
                            << "threads " << threads << " block rows " << blockRows << " left "
                            << left;
            }
        }
    }
}

TEST(BlockWriter, ALargePageInPiecesGoesThroughTheBlocks) {
    // The size at which the writer takes blocks: the same bytes as whole.
    CAnsiPage page;
    page.Resize(512, static_cast<int>(kBlockWriteFrom / 512) + 3);
    Draw(page, 5, {RowKind::Text, RowKind::Text, RowKind::ColouredBlanks, RowKind::Empty});
    for (bool pad : {false, true}) {
        const std::string whole =
            WriteAnsi(page, 0, 0, page.Width() - 1, page.Height() + 1, pad, AnsiOutputOptions());
        std::string joined;
        WriteAnsiPieces(page, 0, 0, page.Width() - 1, page.Height() + 1, pad, AnsiOutputOptions(),
                        [&](std::string_view piece) {
                            joined.append(piece);
                            return true;
                        });
        EXPECT_TRUE(joined == whole)
            << "pad " << pad << ": " << joined.size() << " bytes against " << whole.size();
    }
}

TEST(BlockWriter, ARefusedPieceStopsEveryThread) {
    CAnsiPage page;
    page.Resize(64, 4000);
    Draw(page, 9, {RowKind::Text});
    int calls = 0;
    const PieceSink refuse = [&](std::string_view) {
        ++calls;
        return false;
    };
    {
        CWriterBuffer out(refuse, 1000);
        WriteAnsiRowsInBlocks(out, page, 0, 63, 0, 3999, AnsiOutputOptions(), 4, 10);
        EXPECT_TRUE(out.Failed());
    }
    EXPECT_EQ(calls, 1);
}
