// The animation export made piece by piece: the same bytes as the whole
// text, whatever the pieces, and a size known before anything is written.
#include <gtest/gtest.h>

#include <random>

#include "DocHelpers.h"
#include "animation/AnimationExport.h"
#include "animation/AnimationLineSplitter.h"
#include "page/AnsiWriter.h"
#include "settings/AppOptions.h"

namespace {

// Double-ESC text with codes, GBK characters and cursor moves, as the delay
// export makes it.
std::string MixedText(unsigned seed, std::size_t pieces) {
    std::mt19937 random(seed);
    static const char* const kPieces[] = {"a",
                                          "bc",
                                          "\xcb\xce",
                                          "\x1b\x1b[31m",
                                          "\x1b\x1b[1;44m",
                                          "\x1b\x1b[3C",
                                          "\x1b\x1b[200M",
                                          "\xd6\xd0",
                                          "\x1b\x1b[2I",
                                          "  "};
    std::string text;
    for (std::size_t i = 0; i < pieces; ++i)
        text += kPieces[random() % (sizeof kPieces / sizeof kPieces[0])];
    return text;
}

} // namespace

TEST(AnimationStream, SplitterFedInPiecesMatchesTheWholeText) {
    for (unsigned seed = 1; seed <= 20; ++seed) {
        const std::string text = MixedText(seed, 400);
        for (int maxLineLen : {50, 77, 250}) {
            const std::string whole = SplitAnimationLines(text, maxLineLen);
            // Cut the input between escape pairs only, at random places.
            std::mt19937 random(seed * 31 + maxLineLen);
            std::string streamed;
            CAnimationLineSplitter lines(maxLineLen,
                                         [&](std::string_view piece) { streamed.append(piece); });
            std::size_t pos = 0;
            while (pos < text.size()) {
                std::size_t end = std::min(text.size(), pos + 1 + random() % 40);
                while (end < text.size() && text[end - 1] == '\x1b')
                    ++end; // never between the two ESCs of a pair
                lines.Feed(std::string_view(text).substr(pos, end - pos));
                pos = end;
            }
            lines.Finish();
            ASSERT_EQ(streamed, whole) << "seed " << seed << ", MaxLineLen " << maxLineLen;
        }
    }
}

TEST(AnimationStream, PiecesJoinToTheWholeExportAndTheSizeIsExact) {
    CCellscribeDoc doc;
    MakeRandomDocument(doc, 6, 30, 8, 77);
    for (int f = 0; f < doc.FrameCount(); ++f)
        doc.Page(f).timing = f % 4;
    for (int type : {0, 1}) {
        for (int autoInsert : {0, 1}) {
            AnimationExportSettings settings;
            settings.AnimateType = type;
            settings.AutoInsert = autoInsert;
            const AnsiOutputOptions options;
            const std::string whole = ExportAnimation(doc, settings, options);
            std::string joined;
            std::size_t pieces = 0;
            ExportAnimation(doc, settings, options, [&](std::string_view piece) {
                joined.append(piece);
                ++pieces;
            });
            EXPECT_EQ(joined, whole) << type << autoInsert;
            EXPECT_GT(pieces, 1u) << "the export must not come as one piece";
            EXPECT_EQ(ExportAnimationSize(doc, settings, options, false), whole.size());
            EXPECT_EQ(ExportAnimationSize(doc, settings, options, true),
                      ApplyEscType(whole, 0).size());
        }
    }
}
