// The optimiser must really save bytes on art as it is found on boards.
#include "AnsiFile.h"
#include "EscapeOptimiser.h"
#include "ScreenModel.h"
#include "../BoardText.h"

#include <gtest/gtest.h>

#include <random>

namespace {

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
        const std::string original = slimtest::BoardText(seed, 40);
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
