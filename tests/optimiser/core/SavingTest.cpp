// The optimiser must really save bytes on art as it is found on boards.
#include "AnsiFile.h"
#include "EscapeOptimiser.h"
#include "ScreenModel.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// A board-style picture: each colour change written out in full, rows
// padded with blanks, a reset at every line end.
std::string BbsText(unsigned seed, int rows) {
    std::mt19937 rng(seed);
    const char* glyphs[] = {"\xa8\x80", "\xa8\x7b", "\xa8\x88", "\xd6\xd0", "\xce\xc4", "\xa1\xf1"};
    std::string t;
    for (int y = 0; y < rows; ++y) {
        int x = 0;
        while (x < 70) {
            const int fg = 30 + static_cast<int>(rng() % 8), bg = 40 + static_cast<int>(rng() % 3);
            t += "\x1b[0;" + std::string(rng() % 2 ? "1;" : "") + std::to_string(fg) + ";" +
                 std::to_string(bg) + "m";
            const int n = 1 + static_cast<int>(rng() % 6);
            for (int i = 0; i < n; ++i, x += 2)
                t += glyphs[rng() % 6];
            if (rng() % 3 == 0) {
                t += "\x1b[0;37;40m    ";
                x += 4;
            }
        }
        t += "\x1b[0;37;40m      \x1b[m\r\n";
    }
    return t;
}

TEST(Saving, ExamplesGetShorterAndLookTheSame) {
    for (const char* name : {"sunset.ans", "lantern.ans", "bamboo.ans"}) {
        std::string text;
        ASSERT_EQ(
            slim::LoadAnsiFile(std::string(CELLSCRIBE_SOURCE_DIR) + "/examples/" + name, text),
            slim::LoadStatus::Loaded)
            << name;
        const std::string original = text;
        const slim::OptimiseStats stats = slim::OptimiseText(text);
        EXPECT_LT(stats.lengthAfter, stats.lengthBefore) << name;
        EXPECT_EQ(slimtest::ScreenModel(original).Visible(),
                  slimtest::ScreenModel(slim::CollapseEscapes(text)).Visible())
            << name;
        std::printf("%s: %zu -> %zu bytes (%d passes)\n", name, stats.lengthBefore,
                    stats.lengthAfter, stats.passes);
    }
}

TEST(Saving, GeneratedBoardTextsGetShorterAndLookTheSame) {
    for (unsigned seed = 1; seed <= 5; ++seed) {
        const std::string original = BbsText(seed, 40);
        std::string text = original;
        const slim::OptimiseStats stats = slim::OptimiseText(text);
        EXPECT_LT(stats.lengthAfter * 10, stats.lengthBefore * 9) << "at least 10% saved";
        EXPECT_EQ(slimtest::ScreenModel(original).Visible(),
                  slimtest::ScreenModel(slim::CollapseEscapes(text)).Visible())
            << seed;
        std::printf("generated %u: %zu -> %zu bytes (%d passes)\n", seed, stats.lengthBefore,
                    stats.lengthAfter, stats.passes);
    }
}

} // namespace
