// A pass shared out in parts against the whole pass on one thread: the parts
// must begin only where the state cannot depend on what came before, and
// their joined results must be the whole pass's, byte for byte.
#include "../../common/AllowedWorkers.h"
#include "../BoardText.h"
#include "EscapeOptimiser.h"
#include "OptimiserPass.h"
#include "OptimiserPassParts.h"
#include "SgrRewriteMemo.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

#define E "\x1b["

using slim::TerminalStart;

std::string WholePass(const std::string& text, TerminalStart start) {
    slim::ByteBuffer out;
    slim::SgrRewriteMemo memo;
    slim::RunPass(text, out, start, &memo);
    return std::string(out.view());
}

// Every split of `text` from 2 to 8 parts, small and smaller, gives the whole
// pass's result; returns the most parts any split made.
std::size_t ExpectPartsLikeWhole(const std::string& text, const std::string& what) {
    std::size_t mostParts = 0;
    for (TerminalStart start : {TerminalStart::Board, TerminalStart::Plain}) {
        const std::string expected = WholePass(text, start);
        slim::PassPartsWork work; // reused, as the command's passes reuse it
        for (int threads : {2, 3, 8}) {
            for (std::size_t minPart : {std::size_t(16), std::size_t(200), std::size_t(4096)}) {
                slim::ByteBuffer out;
                slim::RunPassInParts(text, out, start, threads, work, minPart);
                EXPECT_EQ(std::string(out.view()), expected)
                    << what << ", " << threads << " threads, parts from " << minPart;
                for (bool shift : {false, true}) {
                    slim::ByteBuffer inText, spare;
                    inText.Append(text);
                    const bool inPlace = slim::RunPassInPartsInPlace(inText, spare, start, threads,
                                                                     work, shift, minPart);
                    EXPECT_EQ(std::string((inPlace ? inText : spare).view()), expected)
                        << what << ", in place, " << threads << " threads, parts from " << minPart
                        << (shift ? ", shifted" : "");
                }
                mostParts =
                    std::max(mostParts, slim::SplitForPass(text, start, threads, minPart).size());
            }
        }
    }
    return mostParts;
}

TEST(PassParts, BoardTextsGiveTheWholePass) {
    const slimtest::BoardTextShape shapes[] = {{70, 3, 0}, {76, 4, 9}, {20, 8, 2}};
    unsigned seed = 21;
    for (const auto& shape : shapes) {
        const std::string text = slimtest::BoardText(seed++, 0, shape, 60000);
        EXPECT_GE(ExpectPartsLikeWhole(text, "board"), 8u) << "the text was not split";
    }
}

// Bytes that matter to the pass, thrown together, so parts begin after every
// kind of sequence and end in every kind of run.
TEST(PassParts, RandomTextsGiveTheWholePass) {
    const std::vector<std::string> atoms = {"\x1b",       E,
                                            "m",          ";",
                                            "0",          "1",
                                            "5",          "31",
                                            "44",         "40",
                                            " ",          "   ",
                                            "\r\n",       "\n",
                                            "\t",         "A",
                                            "\xd6\xd0",   "J",
                                            E "m",        E "0m",
                                            E "0;37;40m", E "0;1;5;31;42m",
                                            E "1;44m",    E "0;" E "m",
                                            "      \r\n", E "00;31m",
                                            E "2J"};
    std::mt19937 rng(5);
    std::size_t mostParts = 0;
    for (int round = 0; round < 40; ++round) {
        std::string text;
        const std::size_t pieces = 50 + rng() % 3000;
        for (std::size_t i = 0; i < pieces; ++i)
            text += atoms[rng() % atoms.size()];
        mostParts =
            std::max(mostParts, ExpectPartsLikeWhole(text, "round " + std::to_string(round)));
    }
    EXPECT_GE(mostParts, 8u) << "no text was split";
}

struct EndCase {
    const char* name;
    std::string text;
};

// Parts that begin or end on the runs a pass trims.
const EndCase kEndCases[] = {
    // The last part is only blanks and breaks after a reset that writes
    // nothing, and the part before ends in blanks: the trim of the closing
    // blanks reaches back into it.
    {"ClosingBlanksReachBackOverAPart",
     [] {
         std::string s = E "0mA";
         for (int i = 0; i < 1000; ++i)
             s += "\xa1\xa1"; // no letter, so no part begins here
         return s + "Z   " E "0m   \r\n  ";
     }()},
    // Parts that outgrow their room, then parts that stay in theirs: joined
    // in the text, no result may land on one not yet moved.
    {"GrowingPartsThenShorteningOnes",
     [] {
         std::string s;
         for (int i = 0; i < 3000; ++i)
             s += E "mA" E "1mB"; // a byte longer each: ESC[m after bright is ESC[0m
         return s + slimtest::BoardText(8, 0, {76, 4, 9}, 60000);
     }()},
    // A part that begins on a coloured background keeps its blanks.
    {"PartsBeginOnColouredBackgrounds",
     [] {
         std::string s;
         for (int i = 0; i < 400; ++i)
             s += std::string(E "0;4") + char('1' + i % 6) + "mX    \r\n";
         return s;
     }()},
    // No sequence starts afresh: one part, still the whole pass.
    {"NothingStartsAfresh",
     [] {
         std::string s;
         for (int i = 0; i < 800; ++i)
             s += std::string(E "3") + char('0' + i % 8) + "mAB";
         return s;
     }()},
    // Resets that a following sequence across white space would carry into.
    {"ResetsFollowedAcrossWhiteSpace",
     [] {
         std::string s;
         for (int i = 0; i < 500; ++i)
             s += E "0;1;31m  \r\n" E "44m" E "0m   " E "32mZ";
         return s;
     }()},
};

class PassPartEnds : public ::testing::TestWithParam<EndCase> {};

TEST_P(PassPartEnds, GiveTheWholePass) {
    ExpectPartsLikeWhole(GetParam().text, GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(PassParts, PassPartEnds, ::testing::ValuesIn(kEndCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PassParts, SplitBeginsPartsOnlyAfterSequencesThatStartAfresh) {
    const std::string text = slimtest::BoardText(9, 0, {76, 4, 9}, 50000);
    const auto parts = slim::SplitForPass(text, TerminalStart::Board, 8, 16);
    ASSERT_EQ(parts.size(), 8u);
    EXPECT_EQ(parts.front().from, 0u);
    EXPECT_EQ(parts.back().to, text.size());
    for (std::size_t k = 1; k < parts.size(); ++k) {
        EXPECT_EQ(parts[k].from, parts[k - 1].to);
        // Right after "ESC[0;...m", the only resets the board text writes.
        const std::size_t esc = text.rfind('\x1b', parts[k].from);
        EXPECT_EQ(text.substr(esc, 4), E "0;") << "part " << k;
        EXPECT_EQ(text[parts[k].from - 1], 'm') << "part " << k;
    }
    // A short text is not split at all.
    EXPECT_EQ(slim::SplitForPass(text, TerminalStart::Board, 8, 1 << 20).size(), 1u);
}

// Which buffer the result ends in: the text while every part's output stays
// behind its reading, the spare one once a part's output outgrows its part.
TEST(PassParts, InPlaceResultEndsInTheTextUnlessAPartOutgrowsIt) {
    std::string growing; // a byte longer each: ESC[m after bright is ESC[0m
    for (int i = 0; i < 3000; ++i)
        growing += E "mA" E "1mB";
    struct Row {
        const char* name;
        std::string text;
        bool shift;
        bool inText;
    } rows[] = {
        {"shortening", slimtest::BoardText(5, 0, {76, 4, 0}, 50000), false, true},
        {"shortening, shifted", slimtest::BoardText(5, 0, {76, 4, 0}, 50000), true, true},
        {"growing", growing, false, false},
        {"growing within the shift", growing, true, true},
    };
    for (const Row& r : rows) {
        slim::ByteBuffer text, spare;
        text.Append(r.text);
        slim::PassPartsWork work;
        EXPECT_EQ(
            slim::RunPassInPartsInPlace(text, spare, TerminalStart::Board, 4, work, r.shift, 200),
            r.inText)
            << r.name;
        EXPECT_EQ(std::string((r.inText ? text : spare).view()),
                  WholePass(r.text, TerminalStart::Board))
            << r.name;
        EXPECT_EQ(slim::SplitForPass(r.text, TerminalStart::Board, 4, 200).size(), 4u) << r.name;
    }
}

// The command's passes with workers allowed, against the same on one thread.
TEST(PassParts, SharedOutPassesGiveWhatOneThreadGives) {
    const std::string text = slimtest::BoardText(4, 0, {76, 4, 9}, 2500000);
    slim::ByteBuffer one;
    one.Append(text);
    const slim::OptimiseStats alone = slim::OptimiseBuffer(one, TerminalStart::Board);
    slim::ByteBuffer shared;
    shared.Append(text);
    slim::OptimiseStats together;
    {
        CAllowedWorkers allow(4);
        together = slim::OptimiseBuffer(shared, TerminalStart::Board);
    }
    EXPECT_EQ(together.passes, alone.passes);
    EXPECT_EQ(together.lengthAfter, alone.lengthAfter);
    EXPECT_TRUE(shared.view() == one.view());
}

} // namespace
