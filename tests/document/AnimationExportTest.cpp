// The animation export texts. The delay animation is checked by playing it:
// a tiny terminal of its own (below) runs the codes into a screen, which must
// end with the cells of the last frame.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "DocHelpers.h"
#include "animation/AnimationExport.h"
#include "page/AnsiWriter.h"
#include "settings/AppOptions.h"

namespace {

// A byte-grid terminal: SGR 0/1/4/5/7/30-37/40-47, ESC[nI fonts, cursor
// moves C/D/B/A, delays M, save/restore s/u, CR and LF. Single-ESC input.
struct Terminal {
    int width, height;
    std::vector<std::uint8_t> bytes;
    std::vector<CellAttr> attrs;
    CellAttr pen;
    int x = 0, y = 0, savedX = 0, savedY = 0;
    long long delay = 0;

    Terminal(int w, int h) : width(w), height(h), bytes(w * h, ' '), attrs(w * h) {}

    void Run(const std::string& text) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            unsigned char c = text[i];
            if (c == 0x1b) {
                ASSERT_LT(i + 1, text.size());
                ASSERT_EQ(text[i + 1], '[') << "at " << i;
                std::size_t j = i + 2;
                while (j < text.size() &&
                       (std::isdigit(static_cast<unsigned char>(text[j])) || text[j] == ';'))
                    ++j;
                ASSERT_LT(j, text.size()) << "unterminated escape";
                Dispatch(text.substr(i + 2, j - i - 2), text[j]);
                i = j;
            } else if (c == '\r') {
                x = 0;
            } else if (c == '\n') {
                ++y;
            } else {
                ASSERT_TRUE(x >= 0 && x < width && y >= 0 && y < height)
                    << "write outside at " << x << "," << y;
                bytes[y * width + x] = c;
                attrs[y * width + x] = pen;
                ++x;
            }
        }
    }

    void Dispatch(const std::string& params, char final) {
        int n = params.empty() ? 1 : std::atoi(params.c_str());
        switch (final) {
        case 'C':
            x += n;
            break;
        case 'D':
            x -= n;
            break;
        case 'B':
            y += n;
            break;
        case 'A':
            y -= n;
            break;
        case 'M':
            delay += params.empty() ? 0 : n;
            break;
        case 's':
            savedX = x;
            savedY = y;
            break;
        case 'u':
            x = savedX;
            y = savedY;
            break;
        case 'I':
            pen.font = params.empty() ? 0 : n;
            break;
        case 'm':
            Sgr(params);
            break;
        default:
            FAIL() << "unexpected final " << final;
        }
    }

    void Sgr(const std::string& params) {
        if (params.empty()) {
            pen = CellAttr();
            return;
        }
        std::size_t pos = 0;
        while (pos <= params.size()) {
            std::size_t semi = params.find(';', pos);
            if (semi == std::string::npos) semi = params.size();
            int code = std::atoi(params.substr(pos, semi - pos).c_str());
            if (code == 0)
                pen = CellAttr();
            else if (code == 1)
                pen.bold = 1;
            else if (code == 4)
                pen.underline = 1;
            else if (code == 5)
                pen.blink = 1;
            else if (code == 7)
                pen.reverse = 1;
            else if (code >= 30 && code <= 37)
                pen.foreground = code - 30;
            else if (code >= 40 && code <= 47)
                pen.background = code - 40;
            pos = semi + 1;
        }
    }

    ::testing::AssertionResult Shows(const CAnsiPage& page) const {
        for (int r = 0; r < height; ++r)
            for (int c = 0; c < width; ++c) {
                CellAttr want = page.Attr(c, r);
                want.inverted = 0;
                if (bytes[r * width + c] != page.Byte(c, r) || !(attrs[r * width + c] == want))
                    return ::testing::AssertionFailure() << "cell (" << c << ", " << r << ")";
            }
        return ::testing::AssertionSuccess();
    }
};

AnimationExportSettings DelaySettings(int maxLineLen) {
    AnimationExportSettings s;
    s.AnimateType = 1;
    s.MaxLineLen = maxLineLen;
    return s;
}

std::string Single(const std::string& text) {
    return ApplyEscType(text, 0);
}

// A lead byte still waiting for its trail at the end; colour and font codes
// may stand between a character's bytes, moves and delays end a character.
bool EndsInsideCharacter(const std::string& piece) {
    bool pending = false;
    for (std::size_t i = 0; i < piece.size(); ++i) {
        unsigned char c = piece[i];
        if (c == 0x1b) {
            std::size_t j = piece.find_first_of("mICDABMsu", i);
            if (j == std::string::npos) return false; // reported by the escape check
            if (piece[j] != 'm' && piece[j] != 'I') pending = false;
            i = j;
        } else if (pending) {
            pending = false;
        } else if (c >= 0x81) {
            pending = true;
        }
    }
    return pending;
}

} // namespace

TEST(AnimationExport, CursorMoveCode) {
    struct Row {
        int dx, dy;
        const char* expect;
    } rows[] = {
        {0, 0, ""},
        {1, 0, "\x1b\x1b[C"},
        {-1, 0, "\x1b\x1b[D"},
        {5, 0, "\x1b\x1b[5C"},
        {-12, 0, "\x1b\x1b[12D"},
        {0, 1, "\x1b\x1b[B"},
        {0, -3, "\x1b\x1b[3A"},
        {-4, 2, "\x1b\x1b[4D\x1b\x1b[2B"},
        {1, -1, "\x1b\x1b[C\x1b\x1b[A"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(CursorMoveCode(r.dx, r.dy), r.expect) << r.dx << "," << r.dy;
}

TEST(AnimationExport, WriteFrameDeltaSmallCases) {
    const AnsiOutputOptions options;
    struct Row {
        const char* name;
        const char* screenRow0;
        const char* screenRow1;
        const char* frameRow0;
        const char* frameRow1;
        int cursorX, cursorY;
        const char* expect;
    } rows[] = {
        {"identical frames write nothing", "ab  ", "    ", "ab  ", "    ", 0, 0, ""},
        {"two unchanged cells are retyped instead of a move", "abcd", "    ", "abcX", "    ", 1, 0,
         "bcX"},
        {"three cells away is a move", "abcd", "    ", "abcX", "    ", 0, 0, "\x1b\x1b[3CX"},
        {"row below: horizontal part first", "ab  ", "    ", "ab  ", "  Q ", 2, 0,
         "\x1b\x1b[B"
         "Q"},
        {"left and down", "ab  ", "    ", "ab  ", "Q   ", 3, 0,
         "\x1b\x1b[3D\x1b\x1b[B"
         "Q"},
        // The lead byte changed; the trail is rewritten though equal.
        {"half of a changed character goes out again", "\xcb\xce  ", "    ", "\xcc\xce  ", "    ",
         0, 0, "\xcc\xce"},
    };
    for (const Row& r : rows) {
        CAnsiPage screen, frame;
        screen.Resize(4, 2);
        frame.Resize(4, 2);
        PutText(screen, 0, 0, r.screenRow0);
        PutText(screen, 0, 1, r.screenRow1);
        PutText(frame, 0, 0, r.frameRow0);
        PutText(frame, 0, 1, r.frameRow1);
        screen.caretX = r.cursorX;
        screen.caretY = r.cursorY;
        CellAttr terminal;
        EXPECT_EQ(WriteFrameDelta(frame, screen, terminal, options), r.expect) << r.name;
        EXPECT_TRUE(SameCells(screen, frame)) << r.name;
    }
}

TEST(AnimationExport, WriteFrameDeltaStatesAttributesAndKeepsTheTerminalState) {
    CAnsiPage screen, frame;
    screen.Resize(3, 1);
    frame.Resize(3, 1);
    PutText(frame, 0, 0, "ab", Colours(1, 0, 1));
    PutText(frame, 2, 0, "c", Colours(7, 0, 0));
    CellAttr terminal;
    EXPECT_EQ(WriteFrameDelta(frame, screen, terminal, AnsiOutputOptions()),
              "\x1b\x1b[1;31mab\x1b\x1b[0mc");
    EXPECT_EQ(terminal, CellAttr());
    EXPECT_EQ(screen.caretX, 3);
    // A retyped cell in the terminal's attribute: no code at all.
    PutText(frame, 1, 0, "Z", Colours(1, 0, 1));
    screen.caretX = 0;
    terminal = Colours(1, 0, 1);
    EXPECT_EQ(WriteFrameDelta(frame, screen, terminal, AnsiOutputOptions()), "aZ");
}

TEST(AnimationExport, DelayAnimationOfIdenticalFramesIsTheDelayCodeAlone) {
    CCellscribeDoc doc;
    doc.NewDocument(SizedOptions(4, 2));
    PutText(doc.Page(0), 0, 0, "hi");
    doc.Page(0).timing = 2;
    doc.DuplicateFrame();
    doc.Page(1).timing = 0;
    std::string text = ExportAnimation(doc, DelaySettings(250), AnsiOutputOptions());
    // hi, 400 ms, nothing, 0 ms, the end.
    EXPECT_EQ(text, "\x1b\x1b[0mhi\x1b\x1b[400M\x1b\x1b[0M\x1b\x1b[m");
}

TEST(AnimationExport, DelayAnimationPlaysToTheLastFrame) {
    struct Row {
        int frames, width, height, maxLineLen;
        unsigned seed;
        bool lightEsc, convertReverse;
    } rows[] = {
        {4, 20, 6, 250, 1, true, false}, {4, 20, 6, 50, 2, true, false},
        {6, 80, 24, 50, 3, true, false}, {3, 80, 24, 250, 4, false, false},
        {5, 33, 7, 50, 5, false, false}, {2, 1, 1, 50, 6, true, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE("seed " + std::to_string(r.seed) + " max line " +
                     std::to_string(r.maxLineLen));
        CCellscribeDoc doc;
        MakeRandomDocument(doc, r.frames, r.width, r.height, r.seed);
        // Later frames change only part of the picture, as animations do.
        std::mt19937 rng(r.seed * 7);
        for (int f = 1; f < doc.FrameCount(); ++f)
            for (int y = 0; y < r.height; ++y)
                if (rng() % 3)
                    std::memcpy(doc.Page(f).TextRow(y), doc.Page(f - 1).TextRow(y), r.width),
                        std::memcpy(doc.Page(f).AttrRow(y), doc.Page(f - 1).AttrRow(y),
                                    r.width * sizeof(CAnsiPage::PackedAttr));
        AnsiOutputOptions options;
        options.outputLightEsc = r.lightEsc;
        const std::string text = Single(ExportAnimation(doc, DelaySettings(r.maxLineLen), options));
        Terminal term(r.width, r.height);
        term.Run(text);
        EXPECT_TRUE(term.Shows(doc.Page(doc.FrameCount() - 1)));
        long long delays = 0;
        for (int f = 0; f < doc.FrameCount(); ++f)
            delays += 200LL * doc.Page(f).timing;
        EXPECT_EQ(term.delay, delays);

        // Pieces between the line joins: short, and never cut inside a code or a character.
        const std::string join = "\x1b[s\r\n\x1b[u";
        std::size_t pos = 0;
        while (pos <= text.size()) {
            std::size_t next = text.find(join, pos);
            std::string piece =
                text.substr(pos, next == std::string::npos ? std::string::npos : next - pos);
            EXPECT_LE(piece.size(), static_cast<std::size_t>(r.maxLineLen - 8));
            std::size_t esc = piece.rfind('\x1b');
            if (esc != std::string::npos) {
                bool hasFinal = piece.find_first_of("mICDABMsu", esc + 1) != std::string::npos;
                EXPECT_TRUE(hasFinal) << "escape cut at the end of a piece";
            }
            EXPECT_FALSE(EndsInsideCharacter(piece)) << "character cut at the end of a piece";
            if (next == std::string::npos) break;
            pos = next + join.size();
        }
    }
}

TEST(AnimationExport, FirstCodeStatesBrightnessEvenWhenCellZeroIsBlank) {
    // A bright letter that is not the first cell: with the brightness trick
    // taken from cell (0, 0) it would go out without "1".
    CCellscribeDoc doc;
    doc.NewDocument(SizedOptions(6, 1));
    PutText(doc.Page(0), 3, 0, "x", Colours(7, 0, 1));
    const std::string text = Single(ExportAnimation(doc, DelaySettings(250), AnsiOutputOptions()));
    Terminal term(6, 1);
    term.Run(text);
    EXPECT_TRUE(term.Shows(doc.Page(0)));
    EXPECT_NE(text.find("\x1b[1m"), std::string::npos);
}

TEST(AnimationExport, SplitLinesAtMaxLineLength) {
    // 60 plain bytes at MaxLineLen 50: one cut at 42.
    std::string text(60, 'a');
    EXPECT_EQ(SplitAnimationLines(text, 50),
              std::string(42, 'a') + "\x1b\x1b[s\r\n\x1b\x1b[u" + std::string(18, 'a'));
    // An escape that would be cut goes whole to the next piece.
    text = std::string(40, 'a') + "\x1b\x1b[31mb";
    EXPECT_EQ(SplitAnimationLines(text, 50),
              std::string(40, 'a') + "\x1b\x1b[s\r\n\x1b\x1b[u\x1b\x1b[31mb");
    // A character that would be cut does too.
    text = std::string(41, 'a') + "\xcb\xce" + "z";
    EXPECT_EQ(SplitAnimationLines(text, 50), std::string(41, 'a') +
                                                 "\x1b\x1b[s\r\n\x1b\x1b[u\xcb\xce"
                                                 "z");
    EXPECT_EQ(SplitAnimationLines("short", 50), "short");
}

TEST(AnimationExport, FlipPageAnimation) {
    CCellscribeDoc doc;
    doc.NewDocument(SizedOptions(3, 24));
    PutText(doc.Page(0), 0, 0, "A");
    PutText(doc.Page(0), 0, 23, "Z");
    doc.InsertFrames(2, true, true);
    doc.Page(0).timing = 2;
    doc.Page(1).timing = 0;
    doc.Page(2).timing = 1;
    PutText(doc.Page(2), 0, 0, "C");
    AnimationExportSettings s;
    s.GenerateProlog = 0;
    s.AutoInsert = 0;
    s.FrameLineCount = 21;
    const AnsiOutputOptions options;
    // 21 lines, row 23 cut off.
    std::string a = "A\r\n";
    for (int i = 1; i < 21; ++i)
        a += "\r\n";
    a += "\x1b\x1b[m";
    std::string c = "C" + a.substr(1);
    EXPECT_EQ(ExportAnimation(doc, s, options), a + a + c);
    // AutoInsert: frame 0 twice, frame 1 left out, frame 2 once.
    s.AutoInsert = 1;
    EXPECT_EQ(ExportAnimation(doc, s, options), a + a + c);
    doc.Page(1).timing = 3;
    EXPECT_EQ(ExportAnimation(doc, s, options), a + a + a + a + a + c);
    // 30 lines: the 24 rows, then six line ends.
    s.AutoInsert = 0;
    s.FrameLineCount = 30;
    std::string z = "A\r\n";
    for (int i = 1; i < 23; ++i)
        z += "\r\n";
    z += "Z\r\n";
    for (int i = 0; i < 6; ++i)
        z += "\r\n";
    z += "\x1b\x1b[m";
    EXPECT_EQ(ExportAnimation(doc, s, options).substr(0, z.size()), z);
    // Title page: nine line ends, the text, FrameLineCount - 12 line ends.
    s.GenerateProlog = 1;
    s.FrameLineCount = 21;
    s.FrameProlog = "TITLE";
    std::string text = ExportAnimation(doc, s, options);
    const std::string nine = "\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n";
    EXPECT_EQ(text.substr(0, 41), nine + "TITLE" + nine);
    EXPECT_EQ(text.substr(41), a + a + c);
}

// The title text is remembered in GBK; a document of another code page gets
// it in its own bytes, what the page lacks as "?".
TEST(AnimationExport, FlipPageTitleInTheDocumentsCodePage) {
    const struct {
        int codePage;
        const char* title;    // GBK, as the settings keep it
        std::string expected; // the document's bytes
    } cases[] = {
        {936, "\xa8\x80\xc6\xac", "\xa8\x80\xc6\xac"}, // GBK stays as it is
        {437, "\xa8\x80\xc6\xac", "\xdb?"},             // "█" is one byte, "片" missing
        {950, "\xa1\xb0OK\xa1\xb1", "\xa1\xa7OK\xa1\xa8"}, // “OK” in Big5
    };
    for (const auto& c : cases) {
        CCellscribeDoc doc;
        doc.NewDocument(SizedOptions(3, 24));
        ASSERT_TRUE(doc.ChangeCodePage(c.codePage));
        AnimationExportSettings s;
        s.GenerateProlog = 1;
        s.AutoInsert = 0;
        s.FrameLineCount = 21;
        s.FrameProlog = c.title;
        const std::string nine = "\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n";
        const std::string text = ExportAnimation(doc, s, AnsiOutputOptions{});
        EXPECT_EQ(text.substr(0, 18 + c.expected.size() + 18), nine + c.expected + nine)
            << c.codePage;
    }
}
