#include "EscapeOptimiser.h"

#include <gtest/gtest.h>

namespace {

#define E "\x1b["

struct PassCase {
    const char* name;
    const char* input;
    const char* output; // of one pass
};

// Rows follow the rules of one pass; expected texts are worked out by hand.
const PassCase kPassCases[] = {
    {"ResetBrightRedBeforeTextBecomesPlainRed", E "0;1;31mX", E "31mX"},
    {"EmptySgrAtStartBecomesZero", E "mX", E "0mX"},
    {"ReverseIsDropped", "A" E "7mB", "AB"},
    {"UnknownCodesAreDropped", "A" E "24;25;27mB", "AB"},
    // Codes terminals apply that the rewrite has no state for: the sequence
    // stays as it stands, and what it leaves is known for the ones after it.
    {"CodesTheRewriteLacksKeepTheSequence", "A" E "22;24;27;39;49mB", "A" E "22;24;27;39;49mB"},
    {"ExtendedColoursStayVerbatim", "A" E "38;5;8mB" E "48;2;10;20;30mC",
     "A" E "38;5;8mB" E "48;2;10;20;30mC"},
    {"ColonFormStaysVerbatim", "A" E "38:5:250mB", "A" E "38:5:250mB"},
    {"BrightColoursStay", "A" E "91;104mB", "A" E "91;104mB"},
    // An extended colour is not one of the rewrite's: what follows stays
    // until a code makes the colours known again, here the 0.
    {"ColourAfterAnExtendedOneIsWritten", E "31mA" E "38;5;196mB" E "31mC" E "0;31mD" E "31mE",
     E "31mA" E "38;5;196mB" E "31mC" E "0;31mDE"},
    {"BrightBackgroundLeavesBlanksAlone", E "104mA   \r\nB", E "104mA   \r\nB"},
    {"WhiteAfterAnExtendedColourIsWritten", "A" E "38;5;82mB" E "37mC",
     "A" E "38;5;82mB" E "37mC"},
    {"DeferredColourIsWrittenBeforeAKeptSequence", E "0;1;31m  " E "38;5;4mX",
     "  " E "31m" E "38;5;4mX"},
    {"PrivateSequenceIsNoSgr", "A" E ">1mB" E "?25l", "A" E ">1mB" E "?25l"},
    {"NonFinalBytesEndNoSgr", "A" E "2~mB", "A" E "2~mB"},
    {"EscInsideStartsTheNextSequence", E "1;" E "32mX", E "1;" E "32mX"},
    {"BlanksBeforeLineBreakOnBlackGo", E "31mabc   \r\nX", E "31mabc\r\nX"},
    {"BlanksBeforeLineBreakOnBlueStay", E "44mabc   \r\nX", E "44mabc   \r\nX"},
    {"OnlyFirstBlankRunAfterSequenceIsLookedAt", E "31ma b   \r\nX", E "31ma b   \r\nX"},
    {"LeadingBlankLineIsTrimmedThroughLeadSequence", "   \r\nX", "\r\nX"},
    {"TrailingBlanksAndBreaksGoOnBlack", "AB  \r\n  \r\n", "AB"},
    {"TrailingBlanksStayOnBlue", "A" E "44mB  \r\n", "A" E "44mB  \r\n"},
    {"NonSgrSequencesStay", E "2J" E "5CA", E "2J" E "5CA"},
    {"ZeroThenUnderlineWritesUnderlineAgain", E "4mA" E "0;4mB", E "1;4mA" E "0;4mB"},
    {"ColourDeferredIntoFollowingSequence", E "0;1;31m  " E "44mX", "  " E "31;44mX"},
    {"UnterminatedSequenceIsLeftAlone", "A" E "1;31", "A" E "1;31"},
    {"TextWithoutEscapesPasses", "\xd6\xd0\xce\xc4 abc", "\xd6\xd0\xce\xc4 abc"},
    // Mended rules: the terminal's view of these differs from the literal rules.
    {"OwnZeroResetsColourBeforeIt", E "31;0mX", E "0mX"},
    {"OwnZeroResetsDeferredColour", E "0;1;31m  " E "0mX", "  " E "0mX"},
    {"ZeroWrittenWithoutZeroInInputKeepsUnderline", E "0;4mA" E "5mB", E "0;4mA" E "0;4;5mB"},
    {"ZeroOneBranchKeepsUnderline", E "4;5mA" E "0;1;4mB", E "1;4;5mA" E "0;1;4mB"},
    {"DeferredResetIsNotAlsoWrittenHere", E "0;5;31mA" E "0m  " E "1mB", E "0;5;31mA  " E "0;1mB"},
    {"UnderlineOffIsNotDeferredOverBlanks", E "0;4;31mA" E "0m  " E "1mB",
     E "0;4;31mA" E "0m  " E "1mB"},
    // Long enough for the codes to be read sixteen bytes at a time.
    {"LeadingZerosCount", E "031;0042mXXXXXXXXXXXXXXXX", E "31;42mXXXXXXXXXXXXXXXX"},
    {"LongNumbersAreNoCodes", E "100031;42mXXXXXXXXXXXXXXXX", E "42mXXXXXXXXXXXXXXXX"},
    {"EmptyParameterRepeats", E "31;;5mXXXXXXXXXXXXXXXX", E "1;5;31mXXXXXXXXXXXXXXXX"},
    {"UnderlineOffIsNotDeferredOverATab", E "4mA" E "m\t" E "43;35;45;45mX",
     E "1;4mA" E "0m\t" E "35;45mX"},
    // Nothing is painted in between, so the rewrite hands the reset on as stated.
    {"UnderlineOffIsDeferredIntoTheNextSequence", E "4mA" E "m" E "43;35;45;45mX",
     E "1;4mA" E "0;35;45mX"},
    {"UnderlineOffIsDeferredOverLineBreaks", E "4mA" E "m\r\n" E "43;35;45;45mX",
     E "1;4mA\r\n" E "0;35;45mX"},
};

class OnePass : public ::testing::TestWithParam<PassCase> {};

TEST_P(OnePass, GivesExpectedText) {
    EXPECT_EQ(slim::OptimisePass(GetParam().input), GetParam().output);
}

INSTANTIATE_TEST_SUITE_P(Rules, OnePass, ::testing::ValuesIn(kPassCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RewriteSgr, DefersIntoFollowingSequenceOnlyAcrossWhiteSpace) {
    struct Row {
        const char* text;
        bool defers;
    } rows[] = {
        {E "0;1;31m  " E "44mX", true}, {E "0;1;31m \r\n\t" E "44mX", true},
        {E "0;1;31mX" E "44mX", false}, {E "0;1;31m  " E "2JX", false}, // not an SGR sequence
        {E "0;1;31m " E "1", false},                                    // ends before a letter
    };
    for (const Row& r : rows) {
        const std::string text = r.text;
        slim::SgrState state;
        slim::SgrDeferral carry;
        const std::string out = slim::RewriteSgr(text, 2, text.find('m'), state, carry);
        if (r.defers) {
            EXPECT_EQ(out, "") << text;
            EXPECT_EQ(carry.AsParameterText(), "31;") << text;
            EXPECT_EQ(state.fg, 37) << "the deferred colour is not shown yet";
        } else {
            EXPECT_EQ(out, E "31m") << text;
            EXPECT_TRUE(carry.empty()) << text;
            EXPECT_EQ(state.fg, 31);
        }
    }
}

TEST(RewriteSgr, IntensityDeferralPutsLastDeferredFirst) {
    // Bright red on black, then 0;32 before blanks and another sequence: the
    // intensity 0 is deferred first and the 32 after it, so 32 reads first.
    const std::string text = E "0;32m  " E "1mX";
    slim::SgrState state;
    state.fg = 31;
    slim::SgrDeferral carry;
    EXPECT_EQ(slim::RewriteSgr(text, 2, text.find('m'), state, carry), "");
    EXPECT_EQ(carry.AsParameterText(), "32;0;");
    EXPECT_EQ(state, (slim::SgrState{31, 40, 1, false, false}));
}

TEST(RewriteSgr, EmptyParametersChangeNothing) {
    const std::string text = E "mX";
    slim::SgrState state{33, 44, 0, true, true};
    const slim::SgrState before = state;
    slim::SgrDeferral carry;
    EXPECT_EQ(slim::RewriteSgr(text, 2, 2, state, carry), "");
    EXPECT_EQ(state, before);
}

TEST(RewriteSgr, NonNumbersRepeatThePreviousValue) {
    struct Row {
        const char* params;
        const char* out;
    } rows[] = {
        {"31;;5", "1;5;31"},      // ";;" reads as one gap: 31, 5, then 5 again
        {"x;32", "32"},           // nothing before the x: it is skipped
        {"33;x", "33"},           // the x repeats 33
        {"99999999999;32", "32"}, // too large: saturates, never wraps onto a code
    };
    for (const Row& r : rows) {
        const std::string text = std::string(E) + r.params + "mX";
        slim::SgrState state;
        slim::SgrDeferral carry;
        EXPECT_EQ(slim::RewriteSgr(text, 2, text.find('m'), state, carry),
                  std::string(E) + r.out + "m")
            << r.params;
    }
}

TEST(OptimiseText, DoubledAndSingleEscapesGiveTheSameDoubledResult) {
    std::string single = E "0;1;31mA   \r\n";
    std::string doubled = "\x1b\x1b[0;1;31mA   \r\n";
    slim::OptimiseText(single);
    const slim::OptimiseStats stats = slim::OptimiseText(doubled);
    EXPECT_EQ(single, "\x1b\x1b[31mA");
    EXPECT_EQ(doubled, single);
    EXPECT_EQ(stats.lengthBefore, 16u);
    EXPECT_EQ(stats.lengthAfter, 7u);
}

TEST(OptimiseText, EmptyTextIsLeftAlone) {
    std::string text;
    const slim::OptimiseStats stats = slim::OptimiseText(text);
    EXPECT_EQ(text, "");
    EXPECT_EQ(stats.passes, 0);
}

TEST(OptimiseText, StopsAfterFirstPassThatDoesNotShorten) {
    struct Row {
        const char* input;
        int passes;
    } rows[] = {
        {"abc", 1},                   // nothing to gain: one pass
        {E "0;1;37;40mabc  \r\n", 2}, // shortened once, then stable
    };
    for (const Row& r : rows) {
        std::string text = r.input;
        EXPECT_EQ(slim::OptimiseText(text).passes, r.passes) << r.input;
    }
}

// A pass may rearrange a text without shortening it; the command keeps that
// pass's result and runs no further pass.
TEST(OptimiseText, KeepsTheRearrangingPassAndStops) {
    // After pass 1 the deferred 31 sits in front of the second sequence, which
    // pass 2 can defer once more; look for such a text among simple shapes.
    const std::string samples[] = {
        E "31m " E "1m " E "44mX",
        E "0;31m " E "1m " E "4mX",
        E "31m  " E "0m " E "1;32mX",
        E "1;31m " E "0;44m " E "33mX",
        E "5;31m " E "0m  " E "1mX  " E "36m " E "0;1mY",
    };
    int checked = 0;
    for (const std::string& s : samples) {
        const std::string p1 = slim::OptimisePass(s);
        if (p1.size() >= s.size()) continue;
        const std::string p2 = slim::OptimisePass(p1);
        std::string text = s;
        const slim::OptimiseStats stats = slim::OptimiseText(text);
        if (p2.size() < p1.size()) continue;
        ++checked;
        EXPECT_EQ(stats.passes, 2) << s;
        EXPECT_EQ(text, slim::DoubleEscapes(p2)) << s;
    }
    EXPECT_GT(checked, 0);
}

// The plain start is dark white: bold is a change there, a reset is not.
TEST(OptimisePass, PlainStart) {
    struct Row {
        const char* input;
        const char* board;
        const char* plain;
    } rows[] = {
        {E "0mA", E "0mA", "A"},
        {E "1mA", "A", E "1mA"},
        {E "0;31mA", E "0;31mA", E "31mA"},
        {"A" E "m B", "A" E "0m B", "A B"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(slim::OptimisePass(r.input), r.board) << r.input;
        EXPECT_EQ(slim::OptimisePass(r.input, slim::TerminalStart::Plain), r.plain) << r.input;
    }
}

// The buffer forms give what the string forms give, with the buffers reused.
TEST(OptimiseBuffer, MatchesOptimiseText) {
    const std::string inputs[] = {E "0;1;31mA   \r\n", "\x1b\x1b[4mA\x1b\x1b[mB", "", "abc"};
    slim::ByteBuffer pass;
    for (const std::string& in : inputs) {
        for (slim::TerminalStart start : {slim::TerminalStart::Board, slim::TerminalStart::Plain}) {
            std::string text = in;
            const slim::OptimiseStats a = slim::OptimiseText(text, start);
            slim::ByteBuffer buffer;
            buffer.Append(in);
            const slim::OptimiseStats b = slim::OptimiseBuffer(buffer, start);
            EXPECT_EQ(std::string(buffer.view()), text) << in;
            EXPECT_EQ(b.passes, a.passes);
            EXPECT_EQ(b.lengthAfter, a.lengthAfter);
            const std::string single = slim::CollapseEscapes(in);
            slim::OptimisePassInto(single, pass, start);
            EXPECT_EQ(std::string(pass.view()), slim::OptimisePass(single, start)) << in;
        }
    }
}

TEST(Escapes, CollapseAndDouble) {
    EXPECT_EQ(slim::CollapseEscapes("\x1b\x1b[1m\x1b[2m\x1b\x1b\x1b"), "\x1b[1m\x1b[2m\x1b\x1b");
    EXPECT_EQ(slim::DoubleEscapes("\x1b[1mA\x1b"), "\x1b\x1b[1mA\x1b\x1b");
}

} // namespace
