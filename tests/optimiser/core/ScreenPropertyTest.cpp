// For random BBS-like texts the optimised text must look the same on a
// terminal as the original, blanks on black at line ends aside.
#include "EscapeOptimiser.h"
#include "ScreenModel.h"

#include <gtest/gtest.h>

#include <random>

namespace {

std::string RandomText(std::mt19937& rng) {
    static const char* const kGlyphs[] = {"\xd6\xd0", "\xce\xc4", "\xa8\x80", "\xa8\x7b",
                                          "\xa8\x84", "\xa8\x88", "\xa1\xef", "A",
                                          "z",        "7",        "#",        "m"};
    static const int kCodes[] = {0,  1,  4,  5,  30, 31, 32, 33, 34, 35,
                                 36, 37, 40, 41, 42, 43, 44, 45, 46, 47};
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    std::string t;
    const int tokens = 1 + pick(40);
    for (int k = 0; k < tokens; ++k) {
        switch (pick(6)) {
        case 0:
        case 1: {
            const int n = 1 + pick(4);
            for (int i = 0; i < n; ++i)
                t += kGlyphs[pick(12)];
            break;
        }
        case 2:
            t.append(1 + pick(5), ' ');
            break;
        case 3:
            t += "\r\n";
            break;
        default: {
            t += "\x1b[";
            if (pick(12) == 0) { // ESC[m now and then
                t += 'm';
                break;
            }
            const int n = 1 + pick(4);
            for (int i = 0; i < n; ++i) {
                if (i) t += ';';
                if (pick(16) == 0) t += '0'; // a leading zero changes nothing
                t += std::to_string(kCodes[pick(20)]);
            }
            t += 'm';
            break;
        }
        }
    }
    return t;
}

std::string Dump(const std::vector<std::string>& rows) {
    std::string s;
    for (const std::string& r : rows)
        s += r + "\n";
    return s;
}

std::string Printable(const std::string& t) {
    std::string s;
    for (unsigned char c : t) {
        if (c == 27)
            s += "\\e";
        else if (c == '\r')
            s += "\\r";
        else if (c == '\n')
            s += "\\n";
        else if (c >= 0x80) {
            char b[8];
            std::snprintf(b, sizeof b, "\\x%02x", c);
            s += b;
        } else
            s += static_cast<char>(c);
    }
    return s;
}

// Both starts: a board terminal's bright white and an ordinary terminal's
// plain white. The optimiser is told which one the screen has.
class ScreenProperty : public ::testing::TestWithParam<slim::TerminalStart> {
  protected:
    std::vector<std::string> Looks(const std::string& text) const {
        return slimtest::ScreenModel(text, GetParam() == slim::TerminalStart::Plain).Visible();
    }
};

TEST_P(ScreenProperty, OptimisedTextLooksTheSame) {
    for (unsigned seed = 1; seed <= 20000; ++seed) {
        std::mt19937 rng(seed);
        const std::string input = RandomText(rng);
        std::string optimised = input;
        slim::OptimiseText(optimised, GetParam());
        const std::string shown = slim::CollapseEscapes(optimised);
        ASSERT_EQ(Dump(Looks(input)), Dump(Looks(shown)))
            << "seed " << seed << "\ninput:  " << Printable(input)
            << "\noutput: " << Printable(shown);
    }
}

// Each pass on its own keeps the look too, not only the whole command.
TEST_P(ScreenProperty, EveryPassLooksTheSame) {
    for (unsigned seed = 1; seed <= 5000; ++seed) {
        std::mt19937 rng(seed * 7919u);
        std::string text = RandomText(rng);
        const auto want = Looks(text);
        for (int pass = 0; pass < 4; ++pass) {
            text = slim::OptimisePass(text, GetParam());
            ASSERT_EQ(Dump(want), Dump(Looks(text))) << "seed " << seed << " pass " << pass << "\n"
                                                     << Printable(text);
        }
    }
}

// Long texts take the paths short ones do not (remembered parameter texts,
// sixteen-byte reads): random pieces run together.
TEST_P(ScreenProperty, LongTextsLookTheSame) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
        std::mt19937 rng(seed * 104729u);
        std::string input;
        while (input.size() < 20000)
            input += RandomText(rng);
        std::string optimised = input;
        slim::OptimiseText(optimised, GetParam());
        const std::string shown = slim::CollapseEscapes(optimised);
        ASSERT_EQ(Dump(Looks(input)), Dump(Looks(shown))) << "seed " << seed;
    }
}

// The two starts differ on screen, so telling the optimiser the wrong one
// must show: this keeps the test above from passing with the start ignored.
TEST_P(ScreenProperty, TheStartMatters) {
    const slim::TerminalStart other = GetParam() == slim::TerminalStart::Plain
                                          ? slim::TerminalStart::Board
                                          : slim::TerminalStart::Plain;
    int differing = 0;
    for (unsigned seed = 1; seed <= 200; ++seed) {
        std::mt19937 rng(seed);
        const std::string input = RandomText(rng);
        std::string optimised = input;
        slim::OptimiseText(optimised, other);
        if (Dump(Looks(input)) != Dump(Looks(slim::CollapseEscapes(optimised)))) ++differing;
    }
    EXPECT_GT(differing, 0);
}

INSTANTIATE_TEST_SUITE_P(Starts, ScreenProperty,
                         ::testing::Values(slim::TerminalStart::Board, slim::TerminalStart::Plain),
                         [](const auto& info) {
                             return info.param == slim::TerminalStart::Plain ? "Plain" : "Board";
                         });

} // namespace
