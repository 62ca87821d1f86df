#include "HtmlConverter.h"
#include "HtmlParallel.h"
#include "HtmlStream.h"
#include "HtmlWriter.h"
#include "ResultSink.h"

#include "../BoardText.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

#define E "\x1b["

// Keeps every piece; refuses the piece numbered `failAt` and all after it.
class PieceSink : public slim::IResultSink {
  public:
    explicit PieceSink(int failAt = -1) : failAt_(failAt) {}
    bool Write(std::string_view bytes) override {
        ++calls;
        if (failed_ || static_cast<int>(pieces.size()) == failAt_) {
            failed_ = true;
            return false;
        }
        pieces.emplace_back(bytes);
        return true;
    }
    bool Finish(std::string& reason) override {
        if (failed_) reason = "refused";
        return !failed_;
    }
    void Abandon() override { abandoned = true; }

    std::string Joined() const {
        std::string all;
        for (const std::string& p : pieces)
            all += p;
        return all;
    }

    std::vector<std::string> pieces;
    int calls = 0;
    bool abandoned = false;

  private:
    int failAt_;
    bool failed_ = false;
};

struct StreamText {
    const char* name;
    std::string text;
    slim::TerminalStart start = slim::TerminalStart::Board;
};

std::string ManyBlinks(int tags) {
    std::string text;
    for (int k = 0; k < tags; ++k)
        text += E "1;5;32mA" E "0mB";
    return text;
}

const StreamText kTexts[] = {
    {"Empty", ""},
    {"PlainText", "abc\r\ndef"},
    {"RunLongerThanAnyRoom", std::string(3000, 'x') + E "1;31m" + std::string(1500, 'y')},
    {"GbkAcrossPieces", "\xd6\xd0\xa8\x80\xce\xc4" E "33m\xa1\xf1\xd6\xd0" E "0m\xa8\x7b"},
    {"Entities", "<a href=\"x\">&'&&<<>>"},
    {"BlinkRuns", E "5;33;44mX" E "0;5;31mYY" E "1mZ" E "0mW" E "5mV"},
    // Every colour set, blink kept: the pen still depends on the part before.
    {"BlinkOutlivesAFullColourChange", E "5mA" E "1;32;41mB" E "0;33;44mC" E "5mD" E "1;37;40mE"},
    {"ManyBlinkIdsPastFiveDigits", ManyBlinks(100001)},
    {"OddEscapes", "A\x1b"
                   "B\x1b\x1b[1;31mC" E "2J" E "5CD" E "m" E "1;31"},
    {"EscapeAtTheEnd", "A" E "31mB\x1b"},
    {"LongParameterText", E "0;0;0;0;0;0;0;0;0;0;0;1;31mA" E "1;;;;;;;;;;;;;;;;;;32mB"},
    {"BoardText", slimtest::BoardText(7, 0, {76, 4, 9}, 200000)},
    {"PlainStart", E "0mA" E "1mB" E "5mC", slim::TerminalStart::Plain},
};

void PrintTo(const StreamText& c, std::ostream* os) {
    *os << c.name;
}

class HtmlStream : public ::testing::TestWithParam<StreamText> {};

// Pieces of every size, so that their boundaries fall inside tags, entities,
// double-byte characters, blink tags and script lines.
TEST_P(HtmlStream, PiecesJoinToTheWholePage) {
    const StreamText& c = GetParam();
    const std::string whole = slim::ConvertToHtml(c.text, 18, c.start);
    slim::ByteBuffer piece;
    for (std::size_t size :
         {std::size_t(1), std::size_t(2), std::size_t(3), std::size_t(7), std::size_t(61),
          std::size_t(513), std::size_t(4096), slim::kHtmlPieceBytes}) {
        if (size < 61 && c.text.size() > 10000) continue; // a million one-byte pieces say no more
        PieceSink sink;
        ASSERT_EQ(slim::ConvertToHtmlStream(c.text, 18, c.start, whole.size(), sink, piece, size),
                  slim::HtmlStreamStatus::Done)
            << "piece size " << size;
        // Not EXPECT_EQ: a failure would print two large pages.
        EXPECT_TRUE(sink.Joined() == whole) << "piece size " << size;
        ASSERT_FALSE(sink.pieces.empty());
        for (std::size_t k = 0; k + 1 < sink.pieces.size(); ++k)
            ASSERT_EQ(sink.pieces[k].size(), size) << "piece " << k << " of size " << size;
        EXPECT_GE(sink.pieces.back().size(), 1u);
        EXPECT_LE(sink.pieces.back().size(), size);
    }
}

// Parts of every size, so that a part ends inside a run of double-byte
// characters, just after a sequence or a lone ESC, and before a blink run.
TEST_P(HtmlStream, PartsConvertedApartJoinToTheWholePage) {
    const StreamText& c = GetParam();
    const std::string whole = slim::ConvertToHtml(c.text, 18, c.start);
    slim::ByteBuffer piece;
    for (unsigned threads : {1u, 3u})
        for (std::size_t part : {std::size_t(1), std::size_t(2), std::size_t(5), std::size_t(13),
                                 std::size_t(200), std::size_t(70000)}) {
            if (part < 200 && c.text.size() > 10000) continue; // small texts cover those
            PieceSink sink;
            ASSERT_EQ(slim::ConvertToHtmlParallel(c.text, 18, c.start, whole.size(), sink, piece,
                                                  {threads, part}),
                      slim::HtmlStreamStatus::Done)
                << threads << " threads, parts of " << part;
            EXPECT_TRUE(sink.Joined() == whole) << threads << " threads, parts of " << part;
        }
}

INSTANTIATE_TEST_SUITE_P(Texts, HtmlStream, ::testing::ValuesIn(kTexts),
                         [](const auto& info) { return std::string(info.param.name); });

// Byte soup from the bytes the converter cares about: escapes that are cut
// short, doubled or hold odd parameters, entities, letters, double-byte
// characters; streamed and converted in parts of random sizes.
TEST(HtmlStreamSoup, EveryWayGivesTheWholePage) {
    const char* const atoms[] = {"\x1b",   "[",        "m",
                                 "0",      "1",        "5",
                                 ";",      "3",        "4",
                                 "7",      "<",        "&",
                                 "x",      "J",        " ",
                                 "\r\n",   "\xd6\xd0", "\xa8",
                                 "\x7b",   "\x1b[",    "\x1b[0;1;5;31;42m",
                                 "\x1b[m", "\x1b[5m",  "\x1b[1;32;41m"};
    std::mt19937 rng(2026);
    slim::ByteBuffer piece;
    for (int round = 0; round < 300; ++round) {
        std::string text;
        const int atomsInText = 1 + static_cast<int>(rng() % 200);
        for (int a = 0; a < atomsInText; ++a)
            text += atoms[rng() % (sizeof atoms / sizeof atoms[0])];
        const auto start = rng() % 2 ? slim::TerminalStart::Board : slim::TerminalStart::Plain;
        const std::string whole = slim::ConvertToHtml(text, 18, start);
        const std::size_t size = 1 + rng() % 97;
        PieceSink pieces, parts;
        ASSERT_EQ(slim::ConvertToHtmlStream(text, 18, start, whole.size(), pieces, piece, size),
                  slim::HtmlStreamStatus::Done);
        ASSERT_EQ(slim::ConvertToHtmlParallel(text, 18, start, whole.size(), parts, piece,
                                              {1 + unsigned(rng() % 3), size}),
                  slim::HtmlStreamStatus::Done);
        ASSERT_EQ(pieces.Joined(), whole) << "round " << round;
        ASSERT_EQ(parts.Joined(), whole) << "round " << round;
    }
}

// The body is scanned in 64-byte blocks: sequences, entities and escapes at
// every place relative to a block's edge and to the text's end, streamed and
// converted in parts, give the whole page.
TEST(HtmlStreamBlocks, EveryWayGivesTheWholePageAtEveryBlockPlace) {
    const std::string pieces[] = {
        E "1;31mA" E "0mB&",
        "\x1b",
        E,
        E "1;31",
        "\x1b\x1b[1;5;32mB<",
        E "0;0;0;0;0;0;0;0;0;0;0;1;31mA" E "5m",
    };
    slim::ByteBuffer piece;
    for (const std::string& p : pieces)
        for (std::size_t before = 0; before < 140; ++before) {
            const std::string text = std::string(before, '.') + p;
            const std::string whole = slim::ConvertToHtml(text, 18);
            PieceSink pieces, parts;
            ASSERT_EQ(slim::ConvertToHtmlStream(text, 18, slim::TerminalStart::Board, whole.size(),
                                                pieces, piece, 61),
                      slim::HtmlStreamStatus::Done);
            ASSERT_EQ(slim::ConvertToHtmlParallel(text, 18, slim::TerminalStart::Board,
                                                  whole.size(), parts, piece, {2, 13}),
                      slim::HtmlStreamStatus::Done);
            ASSERT_EQ(pieces.Joined(), whole) << before << " bytes before";
            ASSERT_EQ(parts.Joined(), whole) << before << " bytes before";
        }
}

// The two ways of streaming a page: in pieces of one size, or in parts
// converted on three threads.
enum class Way { Pieces, Parts };

slim::HtmlStreamStatus Stream(Way way, const std::string& text, std::size_t maxBytes,
                              slim::IResultSink& sink, std::size_t size) {
    slim::ByteBuffer piece;
    if (way == Way::Pieces)
        return slim::ConvertToHtmlStream(text, 18, slim::TerminalStart::Board, maxBytes, sink,
                                         piece, size);
    return slim::ConvertToHtmlParallel(text, 18, slim::TerminalStart::Board, maxBytes, sink, piece,
                                       {3, size});
}

class HtmlStreamBound : public ::testing::TestWithParam<Way> {};

// The bound is the page's exact size, wherever the pieces or parts end.
TEST_P(HtmlStreamBound, APageOfExactlyTheBoundPassesAndOneByteLessDoesNot) {
    for (const std::string& text :
         {ManyBlinks(300), slimtest::BoardText(3, 40, {76, 4, 9}), std::string("plain")}) {
        const std::string whole = slim::ConvertToHtml(text, 18);
        for (std::size_t size : {std::size_t(5), std::size_t(100), std::size_t(1) << 16}) {
            PieceSink fits, over;
            EXPECT_EQ(Stream(GetParam(), text, whole.size(), fits, size),
                      slim::HtmlStreamStatus::Done);
            EXPECT_TRUE(fits.Joined() == whole);
            EXPECT_EQ(Stream(GetParam(), text, whole.size() - 1, over, size),
                      slim::HtmlStreamStatus::TooLong);
            EXPECT_LT(over.Joined().size(), whole.size());
            EXPECT_TRUE(over.Joined() == whole.substr(0, over.Joined().size()));
        }
    }
}

// Blink tags owe script lines: the page is known to be too long while only a
// part of it has gone out, and nothing past the bound is ever sent.
TEST_P(HtmlStreamBound, GivesUpInTheMiddleOfStreaming) {
    const std::string text = ManyBlinks(2000) + std::string(1000000, 'x') + ManyBlinks(2000);
    const std::string whole = slim::ConvertToHtml(text, 18);
    const std::size_t bound = whole.size() / 2;
    PieceSink sink;
    EXPECT_EQ(Stream(GetParam(), text, bound, sink, 4096), slim::HtmlStreamStatus::TooLong);
    const std::string sent = sink.Joined();
    EXPECT_GT(sent.size(), 0u);
    EXPECT_LE(sent.size(), bound);
    EXPECT_TRUE(sent == whole.substr(0, sent.size()));
    // The body is not finished: the script was owed long before.
    EXPECT_LT(sent.size(), whole.find("<SCRIPT>"));
}

TEST_P(HtmlStreamBound, AFileTargetStaysUntouched) {
    char tmpl[] = "/tmp/slimstreamXXXXXX";
    const std::string dir = mkdtemp(tmpl);
    const std::string path = dir + "/page.htm";
    std::ofstream(path, std::ios::binary) << "old page";
    std::string reason;
    std::unique_ptr<slim::IResultSink> sink = slim::OpenFileSink(path, reason);
    ASSERT_TRUE(sink) << reason;
    EXPECT_EQ(Stream(GetParam(), ManyBlinks(20000), 400000, *sink, 4096),
              slim::HtmlStreamStatus::TooLong);
    sink->Abandon();
    sink.reset();
    std::ifstream f(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(f), {}), "old page");
    ::unlink(path.c_str());
    EXPECT_EQ(::rmdir(dir.c_str()), 0) << "a temporary file was left beside the target";
}

// A refused piece stops the conversion: nothing more is offered.
TEST_P(HtmlStreamBound, AFailingSinkStopsTheConversion) {
    const std::string text = slimtest::BoardText(5, 0, {76, 4, 9}, 100000);
    for (int failAt : {0, 1, 5}) {
        PieceSink sink(failAt);
        EXPECT_EQ(Stream(GetParam(), text, std::size_t(-1), sink, 1000),
                  slim::HtmlStreamStatus::SinkFailed);
        EXPECT_EQ(sink.calls, failAt + 1);
        EXPECT_EQ(static_cast<int>(sink.pieces.size()), failAt);
        std::string reason;
        EXPECT_FALSE(sink.Finish(reason));
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, HtmlStreamBound, ::testing::Values(Way::Pieces, Way::Parts),
                         [](const auto& info) {
                             return std::string(info.param == Way::Pieces ? "Pieces" : "Parts");
                         });

// Converted in parts, a page is counted before it is sent: one whose tags
// alone pass the bound sends nothing at all.
TEST(HtmlStreamParts, APageWhoseTagsPassTheBoundSendsNothing) {
    const std::string text = ManyBlinks(20000);
    PieceSink sink;
    EXPECT_EQ(Stream(Way::Parts, text, slim::ConvertToHtml(text, 18).size() / 2, sink, 4096),
              slim::HtmlStreamStatus::TooLong);
    EXPECT_EQ(sink.calls, 0);
}

std::string Written(const slim::html::BlinkIdCounter& id) {
    char text[slim::html::BlinkIdCounter::kBlock];
    return std::string(text, id.Write(text));
}

// The bound counts the script from the ids' lengths before writing them;
// the ids are counted up in decimal, so the carries past a run of nines
// are checked against printf.
TEST(HtmlStreamParts, BlinkIdsAreWrittenAndCountedAsPrintfWritesThem) {
    for (std::uint64_t k :
         {0ull, 9ull, 999ull, 1000ull, 1999ull, 99999ull, 100000ull, 999999ull, 1000000ull,
          99999999ull, 100000000ull, 123456789ull, 10000000000000000000ull, ~0ull}) {
        char expected[32];
        std::snprintf(expected, sizeof expected, "%.5llu", static_cast<unsigned long long>(k));
        const slim::html::BlinkIdCounter set(k);
        EXPECT_EQ(Written(set), expected) << k;
        EXPECT_EQ(slim::html::BlinkIdLength(k), set.length()) << k;
        if (k == 0) continue;
        slim::html::BlinkIdCounter counted(k - 1);
        counted.Next();
        EXPECT_EQ(Written(counted), expected) << k;
    }
}

TEST(HtmlStreamParts, BlinkIdsCountUpOneByOne) {
    slim::html::BlinkIdCounter id;
    char expected[32];
    for (unsigned k = 0; k < 1200000; ++k, id.Next()) {
        std::snprintf(expected, sizeof expected, "%.5u", k);
        ASSERT_EQ(Written(id), expected) << k;
    }
}

// One piece buffer serves page after page.
TEST(HtmlStreamSink, APieceBufferIsReused) {
    slim::ByteBuffer piece;
    for (const char* text : {E "1;31mA\xd6\xd0", "", E "5mB&"}) {
        PieceSink sink;
        EXPECT_EQ(slim::ConvertToHtmlStream(text, 24, slim::TerminalStart::Board, std::size_t(-1),
                                            sink, piece, 64),
                  slim::HtmlStreamStatus::Done);
        EXPECT_EQ(sink.Joined(), slim::ConvertToHtml(text, 24));
    }
}

} // namespace
