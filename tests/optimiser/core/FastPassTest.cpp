// The fast pass (the memo of rewrites, the read-ahead windows, writing into
// the text being read) against the plain reference pass, and the doubling of
// escapes on the way into a sink.
#include "../BoardText.h"
#include "DoubledEscapes.h"
#include "EscapeOptimiser.h"
#include "OptimiserPass.h"
#include "ReferencePass.h"
#include "SgrPacked.h"
#include "SgrRewriteMemo.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

#define E "\x1b["

using slim::TerminalStart;

const TerminalStart kStarts[] = {TerminalStart::Board, TerminalStart::Plain};

// Repeated until the memo is used (from 4096 bytes).
std::string Long(const std::string& piece) {
    std::string s;
    while (s.size() < 20000)
        s += piece;
    return s;
}

// Every way the command line and the window run the passes, against the reference.
void ExpectLikeReference(const std::string& text, const std::string& what) {
    for (TerminalStart start : kStarts) {
        const std::string single = slim::CollapseEscapes(text);
        EXPECT_EQ(slim::OptimisePass(single, start), slimtest::ReferencePass(single, start))
            << what;
        int passes = 0;
        const std::string expected = slimtest::ReferenceOptimise(text, start, &passes);
        std::string viaText = text;
        const slim::OptimiseStats a = slim::OptimiseText(viaText, start);
        EXPECT_EQ(viaText, expected) << what;
        EXPECT_EQ(a.passes, passes) << what;
        slim::ByteBuffer buffer;
        buffer.Append(text);
        const slim::OptimiseStats b = slim::OptimiseBuffer(buffer, start);
        EXPECT_EQ(std::string(buffer.view()), expected) << what;
        EXPECT_EQ(b.lengthAfter, expected.size()) << what;
    }
}

struct EdgeCase {
    const char* name;
    std::string text;
};

const EdgeCase kEdgeCases[] = {
    {"OnlyEscapes", std::string(300, '\x1b')},
    {"OnlyDoubledEscapes", "\x1b\x1b\x1b\x1b\x1b\x1b"},
    {"EscAtTheVeryEnd", E "0;1;31mAB\x1b"},
    {"EscBracketAtTheVeryEnd", E "0;1;31mAB" E},
    {"SequenceWithoutLetterAtTheEnd", "AB" E "1;31;4"},
    {"EmptyParameters", E "mA" E "1mB" E "m"},
    {"BrokenSequenceEndingInReset", E "1;" E "mA"},
    {"ParametersLongerThanSixteenBytes", E "0;1;5;4;31;42;33;44;35mA" E "0;1;31mB"},
    {"ColourDeferredOverManyBlankOnlySequences", E "0;1;31m " +
                                                     [] {
                                                         std::string s;
                                                         for (int i = 0; i < 200; ++i)
                                                             s += std::string(E) +
                                                                  (i % 2 ? "44m " : "45;1m\r\n");
                                                         return s;
                                                     }() +
                                                     "X"},
    {"BlankRunsBeforeLineBreaks", E "0;31mA      \r\n" E "0;37;40m    \r\n" E "44m   \n"},
    {"WhiteSpaceLongerThanAWindow",
     E "0;1;31m" + std::string(40, ' ') + E "44mX" + std::string(40, '\t') + E "mY"},
    {"NonSgrSequencesBetween", E "0;1;31mA" E "2J" E "5C  " E "44mB" E "K"},
    {"GbkAfterSequences", E "0;1;33;44m\xd6\xd0\xce\xc4" E "0;37;40m  \xa8\x80\r\n"},
};

class EdgeTexts : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(EdgeTexts, ShortAndRepeatedMatchTheReference) {
    ExpectLikeReference(GetParam().text, "short");
    ExpectLikeReference(Long(GetParam().text), "repeated");
    ExpectLikeReference(Long("\x1b\x1b[0;32mZ" + GetParam().text), "repeated, doubled escapes");
}

INSTANTIATE_TEST_SUITE_P(FastPass, EdgeTexts, ::testing::ValuesIn(kEdgeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FastPass, BoardTextMatchesTheReference) {
    const slimtest::BoardTextShape shapes[] = {{70, 3, 0}, {76, 4, 9}, {20, 8, 2}};
    unsigned seed = 1;
    for (const auto& shape : shapes) {
        ExpectLikeReference(slimtest::BoardText(seed, 3, shape), "few rows");
        ExpectLikeReference(slimtest::BoardText(seed + 100, 0, shape, 300000), "300 kB");
        ++seed;
    }
}

// Bytes that matter to the pass, thrown together: whatever the mix, the fast
// pass gives what the plain one gives.
TEST(FastPass, RandomTextsMatchTheReference) {
    const std::vector<std::string> atoms = {
        "\x1b",      E,    "m",        ";",  "0",  "1",   "4",   "5",          "3",
        "7",         "31", "44",       "37", "40", " ",   "   ", "\r\n",       "\n",
        "\t",        "A",  "\xd6\xd0", "J",  "x",  "999", E "m", E "0;37;40m", E "1;5;31;42m",
        "      \r\n"};
    std::mt19937 rng(7);
    for (int round = 0; round < 60; ++round) {
        const std::size_t pieces = round < 40 ? 5 + rng() % 60 : 3000 + rng() % 4000;
        std::string text;
        for (std::size_t i = 0; i < pieces; ++i)
            text += atoms[rng() % atoms.size()];
        ExpectLikeReference(text, "round " + std::to_string(round));
    }
}

// The common step reads a sequence's parameters, its letter and what follows
// in 16-byte loads from its ESC, and leaves anything they do not answer to
// the general step: texts on either side of each of those edges.
TEST(FastPass, TextsAroundTheCommonStepsWindowsMatchTheReference) {
    // Parameters of 12 to 20 bytes: the letter inside the first load or past it.
    std::vector<std::string> pieces;
    for (int zeros = 0; zeros <= 8; ++zeros) {
        const std::string code = std::string(zeros, '0');
        pieces.push_back(E "0;1;" + code + "31;42mAB" E "0;" + code + "44;33m \xd6\xd0");
        // The same as the sequence after a line break, whose letter decides
        // whether the one before is followed.
        pieces.push_back(E "0;1;32m\r\n" E "0;1;" + code + "35;41mX");
    }
    // Blank and white runs that end inside the window after a sequence, at its
    // last byte or past it, with and without a break after them.
    for (int n = 12; n <= 18; ++n) {
        pieces.push_back(E "0;37;40m" + std::string(n, ' ') + "\r\n" E "0;31mA");
        pieces.push_back(E "0;1;33;40m" + std::string(n, ' ') + "B" E "mC");
        pieces.push_back(E "0;36;40m" + std::string(n, '\t') + E "44mD");
        pieces.push_back(E "0;1;31;42m" + std::string(n, 'x') + E "0;37;40m  \r\n");
        // On another background the blanks stay, break or not; the trim
        // resumes once the background is black again.
        pieces.push_back(E "0;1;33;44m" + std::string(n - 10, ' ') + "\r\n" E "0;40m   \r\nE");
        pieces.push_back(E "0;32;41m" + std::string(n - 10, ' ') + E "0;33m" + std::string(n, ' '));
        // What follows the white space: an ESC "[" whose letter lies past the
        // window, another letter than m, or an ESC alone.
        pieces.push_back(E "0;31;40m" + std::string(n - 10, ' ') + E + std::string(n, '1') + "mF");
        pieces.push_back(E "0;35;40m" + std::string(n - 10, '\n') + E "2KG" E "1;34mH");
        pieces.push_back(E "0;1;5;36;40m" + std::string(n - 10, '\n') + E "2J" E "0;1;5;36;40mJ");
        pieces.push_back(E "0;36;43m" + std::string(n - 10, '\t') +
                         "\x1b"
                         "7I");
    }
    // A run of text before a sequence longer than one 16-byte move, the
    // first of a run of common steps.
    for (int n : {16, 17, 31, 32, 33, 47, 100, 1000}) {
        pieces.push_back(E "0;1;31;42m" + std::string(n, 'x') + E "0;1;33;44m  " E "0;37;40mA");
        pieces.push_back(E "0;32;40m" + std::string(n, ' ') + "y" E "0;1;36;41mB\r\n");
    }
    // An ESC among the parameters, and sequences that carry numbers on.
    pieces.push_back(E "1;\x1b[31mA" E "0;1;\x1b[mB" E "0;1;31;44m\r\n" E "0;1;31;44mC");
    pieces.push_back(E "0;37;40m      " E "m\r\n" E "0;1;33;41m  " E "0;37;40m    \r\n");
    for (const std::string& piece : pieces)
        ExpectLikeReference(Long(piece), "repeated: " + piece.substr(1));
}

// The common step stays 64 bytes from the end of the text: sequences at every
// distance from it, after a text long enough for the memo.
TEST(FastPass, SequencesAtEveryDistanceFromTheEndMatchTheReference) {
    const std::string start = slimtest::BoardText(17, 0, {76, 4, 9}, 5000);
    const std::string lasts[] = {E "0;1;31;42m", E "0;37;40m", E "m", E "0;1;5;33;44m"};
    const std::string fillers[] = {"\xd6\xd0", " ", " \r\n", "A" E "2J"};
    for (const std::string& last : lasts) {
        for (const std::string& filler : fillers) {
            std::string after;
            for (std::size_t n = 0; n <= 80; ++n, after += filler[n % filler.size()])
                ExpectLikeReference(start + last + after,
                                    last.substr(1) + " then " + std::to_string(n) + " bytes");
        }
    }
}

// A text that ends where readable memory ends: a pass that reads a byte past
// it stops the test. The memo is warmed on the same text first, so that the
// common step is taken wherever it may be.
TEST(FastPass, ReadsNothingPastTheEndOfTheText) {
    const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    const std::size_t room = 4 * page;
    char* block = static_cast<char*>(
        mmap(nullptr, room + page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(block, MAP_FAILED);
    ASSERT_EQ(mprotect(block + room, page, PROT_NONE), 0);
    const std::string board = slimtest::BoardText(23, 0, {76, 4, 9}, room - 200);
    std::vector<std::string> texts = {board.substr(0, room - 1), E "0;1;31;42mAB", E "m"};
    for (const char* tail : {E "0;1;31;42m", E "0;37;40m      ", E "0;1;5;33;44m\r\n" E "m"})
        for (std::size_t cut = 1; cut <= 20; ++cut)
            texts.push_back(board.substr(0, 2000) + std::string(tail).substr(0, cut));
    for (const std::string& t : texts) {
        char* at = block + room - t.size();
        std::memcpy(at, t.data(), t.size());
        const std::string_view text(at, t.size());
        slim::SgrRewriteMemo memo;
        slim::ByteBuffer warm, out;
        slim::RunPass(text, warm, TerminalStart::Board, &memo);
        slim::RunPass(text, out, TerminalStart::Board, &memo);
        EXPECT_EQ(std::string(out.view()), slimtest::ReferencePass(t)) << t.size() << " bytes";
    }
    munmap(block, room + page);
}

// More parameter texts than the memo gives numbers to, each several times.
TEST(FastPass, ManyDistinctParameterTextsMatchTheReference) {
    std::string text;
    for (int round = 0; round < 3; ++round)
        for (int i = 0; i < 700; ++i)
            text += std::string(E) + std::to_string(30 + i % 8) + ";" + std::to_string(100 + i) +
                    (i % 3 ? "m  " : "mA");
    ExpectLikeReference(text, "700 texts");
}

// Writing into the text being read: the result is the one a separate buffer
// gets, whichever buffer it ends in.
TEST(PassInPlace, GivesWhatASeparateBufferGets) {
    // Shortens first, then grows a byte a sequence (ESC[m after bright is
    // written ESC[0m) until the output catches up with the reading.
    std::string catchingUp;
    for (int i = 0; i < 50; ++i)
        catchingUp += E "0;1;31;40mAB";
    for (int i = 0; i < 2000; ++i)
        catchingUp += E "mA" E "1mB";
    struct Row {
        const char* name;
        std::string text;
    } rows[] = {
        {"board", slimtest::BoardText(3, 0, {76, 4, 9}, 100000)},
        {"unchanged", Long(E "31mAB" E "44mCD")},
        {"catching up", catchingUp},
        {"empty", ""},
    };
    for (const Row& r : rows) {
        for (bool shift : {false, true}) {
            for (bool withMemo : {false, true}) {
                slim::ByteBuffer separate;
                slim::RunPass(r.text, separate, TerminalStart::Board, nullptr);
                slim::ByteBuffer text, spare;
                text.Append(r.text);
                slim::SgrRewriteMemo memo;
                const bool inText = slim::RunPassInPlace(text, spare, TerminalStart::Board,
                                                         withMemo ? &memo : nullptr, shift);
                EXPECT_EQ(std::string((inText ? text : spare).view()), std::string(separate.view()))
                    << r.name << (shift ? ", shifted" : "");
                EXPECT_EQ(separate.view(), slimtest::ReferencePass(r.text)) << r.name;
            }
        }
    }
}

// Which buffer the result ends in: the text while the output stays far
// enough behind the reading, the spare one once it does not.
TEST(PassInPlace, ResultEndsInTheTextOnlyWhileTheOutputLags) {
    std::string catchingUp(E "0;1;31;40mAB");
    for (int i = 0; i < 50; ++i)
        catchingUp += E "0;1;31;40mAB";
    for (int i = 0; i < 2000; ++i)
        catchingUp += E "mA" E "1mB"; // a byte longer each: ESC[m after bright is ESC[0m
    struct Row {
        const char* name;
        std::string text;
        bool shift;
        bool inText;
    } rows[] = {
        {"shortening", slimtest::BoardText(5, 0, {76, 4, 0}, 50000), false, true},
        {"growing", Long(E "mA" E "1mB"), false, false},
        {"growing within the shift", Long(E "mA" E "1mB"), true, true},
        {"catching up", catchingUp, false, false},
    };
    for (const Row& r : rows) {
        slim::ByteBuffer text, spare;
        text.Append(r.text);
        EXPECT_EQ(slim::RunPassInPlace(text, spare, TerminalStart::Board, nullptr, r.shift),
                  r.inText)
            << r.name;
    }
}

// The memo against the rewrite it remembers, over states, carries and
// parameter texts met again and again.
TEST(SgrRewriteMemo, GivesWhatRewriteSequenceGives) {
    const std::string params[] = {
        "0;1;31;42",           "0;37;40", "31",   "1", "0",    "4;5",      "44",
        "0;1;5;4;31;42;33;44", "31;;5",   "x;32", "",  "7;22", "035;0047", "1\x1b[0;37;40"};
    const std::string text = [&] {
        std::string t;
        for (const std::string& p : params)
            t += p + "|";
        return t + std::string(32, '.');
    }();
    std::vector<std::string_view> views;
    for (std::size_t at = 0; at < text.size() && views.size() < std::size(params);) {
        const std::size_t bar = text.find('|', at);
        views.push_back(std::string_view(text).substr(at, bar - at));
        at = bar + 1;
    }
    const char* limit = text.data() + text.size();
    slim::SgrRewriteMemo memo;
    std::mt19937 rng(11);
    for (int i = 0; i < 200000; ++i) {
        slim::SgrState s;
        s.fg = 30 + int(rng() % 8);
        s.bg = 40 + int(rng() % 8);
        s.intensity = int(rng() % 2);
        s.blink = rng() % 2;
        s.underline = rng() % 2;
        slim::SgrCarry c;
        const int carried = rng() % 4 == 0 ? int(rng() % 4) : 0;
        const int values[] = {0, 1, 31, 37, 44, 40};
        for (int k = 0; k < carried; ++k)
            c.Push(values[rng() % 6]);
        const bool following = rng() % 2, nothingPainted = rng() % 2;
        const std::string_view own = views[rng() % views.size()];

        slim::SgrState expectedState = s;
        slim::SgrCarry expectedCarry = c;
        char expected[slim::kMaxSgrReplacement];
        const std::size_t n = slim::RewriteSequence(own, following, nothingPainted, expectedState,
                                                    expectedCarry, expected);
        std::uint32_t state = 0, carry = 0;
        ASSERT_TRUE(slim::PackState(s, state));
        ASSERT_TRUE(slim::PackCarry(c, carry));
        char got[slim::kMaxSgrReplacement];
        const slim::SgrStep step = memo.Rewrite(own, i % 5 ? limit : nullptr, following,
                                                nothingPainted, state, carry, got);
        ASSERT_EQ(std::string(got, step.Length()), std::string(expected, n)) << own;
        ASSERT_EQ(slim::UnpackState(step.State()), expectedState) << own;
        const slim::SgrCarry gotCarry = slim::UnpackCarry(step.Carry());
        ASSERT_EQ(
            std::vector<int>(gotCarry.numbers, gotCarry.numbers + gotCarry.count),
            std::vector<int>(expectedCarry.numbers, expectedCarry.numbers + expectedCarry.count))
            << own;
    }
}

TEST(SgrPacked, StatesAndCarriesRoundTrip) {
    slim::SgrState s{33, 46, 1, true, false};
    std::uint32_t packed = 0;
    ASSERT_TRUE(slim::PackState(s, packed));
    EXPECT_EQ(slim::UnpackState(packed), s);
    EXPECT_FALSE(slim::PackState(slim::SgrState{29, 40, 0, false, false}, packed));
    EXPECT_FALSE(slim::PackState(slim::SgrState{37, 40, 2, false, false}, packed));
    slim::SgrCarry c;
    c.Push(1);
    c.Push(37);
    c.Push(47);
    ASSERT_TRUE(slim::PackCarry(c, packed));
    const slim::SgrCarry back = slim::UnpackCarry(packed);
    EXPECT_EQ(std::vector<int>(back.numbers, back.numbers + back.count),
              (std::vector<int>{1, 37, 47}));
    c.Push(64); // does not fit six bits
    EXPECT_FALSE(slim::PackCarry(c, packed));
}

// Takes the pieces, or refuses from the n-th on.
class RecordingSink : public slim::IResultSink {
  public:
    explicit RecordingSink(int refuseFrom = -1) : refuseFrom_(refuseFrom) {}
    bool Write(std::string_view bytes) override {
        if (refuseFrom_ >= 0 && int(pieces.size()) >= refuseFrom_) return false;
        pieces.emplace_back(bytes);
        return true;
    }
    bool Finish(std::string&) override { return true; }
    void Abandon() override {}
    std::string All() const {
        std::string s;
        for (const std::string& p : pieces)
            s += p;
        return s;
    }
    std::vector<std::string> pieces;

  private:
    int refuseFrom_;
};

TEST(WriteEscapesDoubled, PiecesJoinToTheDoubledTextAndKeepPairsWhole) {
    const std::string texts[] = {
        "",
        "abc",
        "\x1b",
        std::string(7, '\x1b'),
        "A\x1b",
        "\x1b"
        "A",
        "AB\x1b"
        "CD\x1b\x1b",
        slimtest::BoardText(9, 20),
    };
    for (const std::string& text : texts) {
        for (std::size_t pieceBytes : {2, 3, 4, 5, 16, 1000, 1 << 20}) {
            RecordingSink sink;
            ASSERT_TRUE(slim::WriteEscapesDoubled(text, sink, pieceBytes));
            EXPECT_EQ(sink.All(), slim::DoubleEscapes(text)) << pieceBytes;
            EXPECT_EQ(slim::DoubledLength(text), slim::DoubleEscapes(text).size());
            for (const std::string& piece : sink.pieces) {
                EXPECT_LE(piece.size(), pieceBytes);
                EXPECT_FALSE(piece.empty());
                // Input escapes are single, so a whole pair is an even count.
                EXPECT_EQ(std::count(piece.begin(), piece.end(), '\x1b') % 2, 0)
                    << "a pair split at a piece boundary, pieces of " << pieceBytes;
            }
        }
    }
}

TEST(WriteEscapesDoubled, StopsWhenTheSinkRefuses) {
    RecordingSink sink(2);
    EXPECT_FALSE(slim::WriteEscapesDoubled(std::string(100, 'a'), sink, 10));
    EXPECT_EQ(sink.pieces.size(), 2u);
}

// ESC ESC read left to right as one ESC, byte by byte.
std::string ReferenceCollapse(const std::string& t) {
    std::string out;
    for (std::size_t i = 0; i < t.size(); ++i) {
        out += t[i];
        if (t[i] == '\x1b' && i + 1 < t.size() && t[i + 1] == '\x1b') ++i;
    }
    return out;
}

TEST(CollapseEscapes, MatchesTheByteByByteRuleWherePairsFall) {
    std::mt19937 rng(5);
    for (int round = 0; round < 400; ++round) {
        std::string t(1 + rng() % 80, 'a');
        for (char& c : t)
            c = rng() % 3 ? 'a' : '\x1b'; // pairs and runs of ESC at every offset
        slim::ByteBuffer b;
        b.Append(t);
        slim::CollapseEscapesInPlace(b);
        EXPECT_EQ(std::string(b.view()), ReferenceCollapse(t)) << round;
    }
    for (std::size_t at : {0, 14, 15, 16, 31, 32, 40}) {
        std::string t(48, 'a');
        t[at] = t[at + 1] = '\x1b';
        EXPECT_EQ(slim::CollapseEscapes(t), ReferenceCollapse(t)) << "pair at " << at;
    }
}

TEST(OptimiseBufferUndoubled, LeavesSingleEscapesAndCountsTheDoubledLength) {
    const std::string in = Long("\x1b\x1b[0;1;31mAB\x1b\x1b[0;37;40m  \r\n");
    slim::ByteBuffer buffer;
    buffer.Append(in);
    const slim::OptimiseStats stats = slim::OptimiseBufferUndoubled(buffer);
    const std::string expected = slimtest::ReferenceOptimise(in);
    EXPECT_EQ(slim::DoubleEscapes(buffer.view()), expected);
    EXPECT_EQ(stats.lengthAfter, expected.size());
    EXPECT_EQ(stats.lengthBefore, in.size());
}

} // namespace
