// Random pages written with every combination of output options and read back.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "PageHelpers.h"
#include "page/AnsiPage.h"
#include "page/AnsiReader.h"
#include "page/AnsiWriter.h"
#include "page/TerminalCodes.h"

namespace {

void FillRandom(CAnsiPage& page, std::mt19937& rng) {
    auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int y = 0; y < page.Height(); ++y) {
        int x = 0;
        while (x < page.Width()) {
            int kind = pick(0, 9);
            int bytes = (kind < 3 && x + 1 < page.Width()) ? 2 : 1;
            for (int k = 0; k < bytes; ++k) {
                CellAttr a;
                a.blink = pick(0, 1);
                a.underline = pick(0, 3) == 0;
                a.reverse = pick(0, 3) == 0;
                a.bold = pick(0, 1);
                a.background = pick(0, 7);
                a.foreground = pick(0, 7);
                a.font = pick(0, 4);
                a.inverted = pick(0, 5) == 0;
                std::uint8_t b;
                if (bytes == 2)
                    b = static_cast<std::uint8_t>(k == 0 ? pick(0xB0, 0xF7) : pick(0xA1, 0xFE));
                else
                    b = static_cast<std::uint8_t>(kind < 7 ? ' ' : pick(0x21, 0x7E));
                page.SetCell(x + k, y, b, a);
            }
            x += bytes;
        }
    }
}

// What the page should hold after the trip: the written form of each cell
// (TerminalCodesTest pins that form down).
CellAttr Written(const CellAttr& a, const AnsiOutputOptions& o) {
    return CAnsiPage::Unpack(terminal::WrittenAttr(CAnsiPage::Pack(a), o.convertReverse));
}

// A blank shows only its background and its underline; the writer states nothing else for it.
bool SameCell(std::uint8_t byte, const CellAttr& want, const CellAttr& got) {
    if (byte == ' ')
        return BackgroundColour(want) == BackgroundColour(got) && want.underline == got.underline;
    return want == got;
}

void ExpectRowsStateBrightness(std::string text) {
    text.resize(text.size() - 4); // the closing reset is no row's code
    std::size_t rowStart = 0;
    while (rowStart < text.size()) {
        std::size_t rowEnd = text.find("\r\n", rowStart);
        if (rowEnd == std::string::npos) rowEnd = text.size();
        std::size_t seq = text.find("\x1b\x1b[", rowStart);
        if (seq != std::string::npos && seq < rowEnd) {
            std::string first = text.substr(seq + 3, 2);
            EXPECT_TRUE(first == "0;" || first == "0m" || first == "1;" || first == "1m")
                << "row's first code: " << first;
        }
        rowStart = rowEnd + 2;
    }
}

TEST(AnsiRoundTrip, RandomPagesUnderEveryOptionCombination) {
    std::mt19937 rng(20261224);
    for (int round = 0; round < 150; ++round) {
        const int width = std::uniform_int_distribution<int>(1, 40)(rng);
        const int height = std::uniform_int_distribution<int>(1, 6)(rng);
        for (int combo = 0; combo < 32; ++combo) {
            AnsiOutputOptions o;
            o.convertReverse = combo & 1;
            o.outputLightEsc = combo & 2;
            o.crossLineEsc = combo & 4;
            o.defaultHighlight = (combo >> 3) & 1;
            const bool padRows = combo & 16;

            CAnsiPage page;
            page.Resize(width, height, CellAttr::Reset(o.defaultHighlight));
            std::mt19937 pageRng(round * 131 + combo);
            FillRandom(page, pageRng);
            const std::string text = WriteAnsi(page, 0, 0, width - 1, height - 1, padRows, o);
            if (o.outputLightEsc) ExpectRowsStateBrightness(text);

            CAnsiPage back;
            back.Resize(width, height, CellAttr::Reset(o.defaultHighlight));
            ReadAnsi(back, 0, 0, text, false, kPasteAll, o.defaultHighlight);
            for (int y = 0; y < height; ++y) {
                ASSERT_EQ(RowText(back, y), RowText(page, y))
                    << "round " << round << " combo " << combo << " row " << y << "\n"
                    << text;
                for (int x = 0; x < width; ++x) {
                    const CellAttr want = Written(page.Attr(x, y), o);
                    ASSERT_TRUE(SameCell(page.Byte(x, y), want, back.Attr(x, y)))
                        << "round " << round << " combo " << combo << " cell " << x << "," << y
                        << "\n"
                        << text;
                }
            }
        }
    }
}

} // namespace
