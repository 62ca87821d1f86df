// The animation as files for players: the asciicast replayed into a terminal
// emulator (pyte), the GIF and APNG read back by ImageMagick and Pillow and
// compared picture by picture with what `render` paints, the blink phases,
// the size limit and the command line.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <sys/wait.h>

#include "../document/DocHelpers.h"
#include "animation/AsciicastExport.h"
#include "animation/BoundedExport.h"
#include "animation/ImageTimeline.h"
#include "cli/RenderCommand.h"
#include "codepage/CodePage.h"
#include "gbk/Gbk.h"
#include "page/CellAttr.h"
#include "render/AnimationFileExport.h"
#include "render/GifStream.h"
#include "render/RenderToPng.h"

namespace {

const std::string kSourceDir = CELLSCRIBE_SOURCE_DIR;

struct RunResult {
    int status = -1;
    std::string output; // standard output and error together
};

RunResult Shell(const std::string& command) {
    RunResult r;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return r;
    char buffer[4096];
    std::size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        r.output.append(buffer, n);
    const int status = pclose(pipe);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

std::string Q(const std::string& path) {
    return "'" + path + "'";
}

CellAttr Look(int fg, int bg, int bold = 0, int blink = 0, int underline = 0, int reverse = 0) {
    CellAttr a;
    a.foreground = fg;
    a.background = bg;
    a.bold = bold;
    a.blink = blink;
    a.underline = underline;
    a.reverse = reverse;
    return a;
}

void Put(CAnsiPage& page, int col, int row, const std::string& gbkText, const CellAttr& a) {
    for (std::size_t i = 0; i < gbkText.size(); ++i)
        page.SetCell(col + int(i), row, static_cast<std::uint8_t>(gbkText[i]), a);
}

const std::string kZhong = "\xd6\xd0"; // 中, wide everywhere
const std::string kWen = "\xce\xc4";   // 文
const std::string kStar = "\xa1\xef";  // ★, one column in some terminals, two in others
const std::string kBox = "\xa9\xa4";   // ─

// Three frames of different delays whose changes cross the halves of
// double-byte characters: a character replaced by two, one moved by a
// column, colours, blink, underline and reverse.
void MakeThreeFrames(CCellscribeDoc& doc, int timing2 = 2) {
    doc.NewDocument(SizedOptions(12, 3));
    ASSERT_TRUE(doc.InsertFrames(2, true, false));
    ASSERT_EQ(doc.FrameCount(), 3);
    CAnsiPage& a = doc.Page(0);
    Put(a, 0, 0, "Hi", Look(1, 4));
    Put(a, 3, 0, kZhong, Look(2, 0, 1));
    Put(a, 6, 0, kStar, Look(3, 0, 1));
    Put(a, 0, 2, "B", Look(7, 0, 0, 1));
    Put(a, 2, 2, "u", Look(6, 0, 0, 0, 1));
    a.timing = 1;
    CAnsiPage& b = doc.Page(1);
    Put(b, 0, 0, "Hi", Look(1, 2));
    Put(b, 3, 0, "ab", Look(5, 0));
    Put(b, 7, 0, kStar, Look(3, 0, 1));
    Put(b, 0, 1, kBox + kBox, Look(7, 1));
    Put(b, 0, 2, "B", Look(7, 0, 0, 1));
    b.timing = 3;
    CAnsiPage& c = doc.Page(2);
    Put(c, 2, 0, kWen, Look(4, 7, 0, 0, 0, 1));
    Put(c, 5, 1, kZhong + "x", Look(7, 0));
    Put(c, 0, 2, "B", Look(7, 0, 0, 1));
    Put(c, 11, 2, "z", Look(0, 6));
    c.timing = timing2;
}

// What a terminal must show for every frame, for cast_replay.py.
std::string Expectation(const CCellscribeDoc& doc, int tickMs, const std::string& title) {
    const int codePage = doc.CodePage();
    std::string palette;
    for (int i = 0; i < 16; ++i) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "\"#%06x\"", unsigned(doc.Page(0).Palette()[i]));
        palette += (i ? "," : "") + std::string(hex);
    }
    std::string out = "{\"width\": " + std::to_string(doc.PageWidth()) +
                      ", \"height\": " + std::to_string(doc.PageHeight()) +
                      ", \"title\": " + JsonString(title) + ", \"palette\": [" + palette +
                      "], \"frames\": [";
    long long ms = 0;
    for (int f = 0; f < doc.FrameCount(); ++f) {
        const CAnsiPage& page = doc.Page(f);
        const long long delay = static_cast<long long>(tickMs) * page.timing;
        out += (f ? "," : "") + std::string("{\"ms\": ") + std::to_string(ms) +
               ", \"delay\": " + std::to_string(delay) + ", \"cells\": [";
        for (int row = 0; row < page.Height(); ++row) {
            out += row ? ",[" : "[";
            for (int col = 0; col < page.Width(); ++col) {
                const CellAttr a = page.Attr(col, row);
                std::string text;
                const std::uint8_t byte = page.Byte(col, row);
                const bool pair = codepage::OpensTwoByte(codePage, byte) && col + 1 < page.Width();
                if (pair)
                    text = JsonString(codepage::ToUtf8(
                        codePage, std::string{char(byte), char(page.Byte(col + 1, row))}));
                else if (byte == 0 || (byte < 0x20 && codePage != codepage::kCp437))
                    text = JsonString(" ");
                else
                    text = JsonString(codepage::ToUtf8(codePage, std::string(1, char(byte))));
                const bool ice = page.IceColours();
                auto cell = [&](const std::string& t) {
                    return "[" + t + "," + std::to_string(TextColourIndex(a)) + "," +
                           std::to_string(BackgroundColourIndex(a, ice)) + "," +
                           std::to_string(a.blink && !ice) + "," + std::to_string(a.underline) +
                           "]";
                };
                out += (col ? "," : "") + cell(text);
                if (pair) {
                    out += "," + cell("null");
                    ++col;
                }
            }
            out += "]";
        }
        out += "]}";
        ms += delay;
    }
    return out + "]}";
}

class AnimationFilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        MakeThreeFrames(doc_);
        docPath_ = dir_.File("three.ced");
        std::string error;
        ASSERT_TRUE(doc_.Save(docPath_, FileKind::Document, AnsiOutputOptions(), &error)) << error;
    }

    // cellscribe-cli in-process, as the program runs it.
    int Cli(const std::vector<std::string>& args, std::string* errText = nullptr) {
        std::ostringstream out, err;
        const int status = RunCli(args, CliCommandsWithRender(), out, err);
        if (errText) *errText = err.str();
        return status;
    }

    std::vector<std::string> Lines(const std::string& text) {
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    // Pixels that differ between two pictures, by ImageMagick.
    std::string DifferingPixels(const std::string& a, const std::string& b) {
        return Shell("compare -metric AE " + Q(a) + " " + Q(b) + " null:").output;
    }

    std::string Still(const CAnsiPage& page, const std::string& name) {
        const std::string path = dir_.File(name);
        std::string error;
        EXPECT_TRUE(RenderFrameToPng(page, path, 8, &error)) << error;
        return path;
    }

    ScratchDir dir_;
    CCellscribeDoc doc_;
    std::string docPath_;
};

TEST_F(AnimationFilesTest, AsciicastReplayedInPyteShowsEachFrameAtItsTime) {
    const std::string cast = dir_.File("three.cast");
    ASSERT_EQ(Cli({"export-animation", docPath_, cast, "--format", "asciicast"}), 0);
    CCellscribeDoc reopened;
    std::string error;
    ASSERT_TRUE(reopened.Open(docPath_, DocumentOptions(), &error)) << error;
    const std::string expected = dir_.File("expected.json");
    WriteAll(expected, Expectation(reopened, 200, "three.ced"));
    const RunResult r = Shell("/usr/bin/python3 " + Q(kSourceDir + "/tests/animation/cast_replay.py") +
                            " " + Q(cast) + " " + Q(expected));
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output, "ok 3 frames\n");
    // The blinking "B" goes out with the blink code; pyte keeps no blink.
    EXPECT_NE(ReadAll(cast).find(";5m\\u001b[3;1HB"), std::string::npos);
}

TEST_F(AnimationFilesTest, AsciicastReplayNoticesAWrongFrame) {
    // The replay check itself: a cast of other frames must fail it.
    const std::string cast = dir_.File("three.cast");
    ASSERT_EQ(Cli({"export-animation", docPath_, cast, "--format", "asciicast"}), 0);
    CCellscribeDoc other;
    MakeThreeFrames(other);
    Put(other.Page(1), 9, 1, "Q", Look(7, 0));
    const std::string expected = dir_.File("expected.json");
    WriteAll(expected, Expectation(other, 200, "three.ced"));
    const RunResult r = Shell("/usr/bin/python3 " + Q(kSourceDir + "/tests/animation/cast_replay.py") +
                            " " + Q(cast) + " " + Q(expected));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find("frame 1 row 1 col 9: ' ', expected 'Q'"), std::string::npos)
        << r.output;
}

TEST_F(AnimationFilesTest, AsciicastOfACp437DocumentShowsItsPictures) {
    // One-byte art: control bytes are CP437's pictures, high bytes its blocks
    // and lines, every character one column wide.
    CCellscribeDoc doc;
    DocumentOptions o = SizedOptions(8, 2);
    o.codePage = codepage::kCp437;
    doc.NewDocument(o);
    ASSERT_EQ(doc.CodePage(), codepage::kCp437);
    ASSERT_TRUE(doc.InsertFrames(1, true, false));
    Put(doc.Page(0), 0, 0, "\x01\x03\xdb\xb0\xc4", Look(4, 0, 1));
    Put(doc.Page(1), 1, 1, "\xdb\xdb\x02", Look(3, 1));
    doc.Page(1).timing = 4;
    const std::string path = dir_.File("scene.ced");
    std::string error;
    ASSERT_TRUE(doc.Save(path, FileKind::Document, AnsiOutputOptions(), &error)) << error;
    const std::string cast = dir_.File("scene.cast");
    ASSERT_EQ(Cli({"export-animation", path, cast, "--format", "asciicast"}), 0);
    CCellscribeDoc reopened;
    ASSERT_TRUE(reopened.Open(path, DocumentOptions(), &error)) << error;
    ASSERT_EQ(reopened.CodePage(), codepage::kCp437);
    const std::string expected = dir_.File("expected.json");
    WriteAll(expected, Expectation(reopened, 200, "scene.ced"));
    const RunResult r = Shell("/usr/bin/python3 " +
                              Q(kSourceDir + "/tests/animation/cast_replay.py") + " " + Q(cast) +
                              " " + Q(expected));
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output, "ok 2 frames\n");
    EXPECT_NE(ReadAll(cast).find("\xe2\x98\xba"), std::string::npos); // U+263A, the 0x01 face
}

TEST_F(AnimationFilesTest, AsciinemaCatPrintsTheCast) {
    const std::string cast = dir_.File("night.cast");
    ASSERT_EQ(Cli({"export-animation", kSourceDir + "/examples/night-harbour.ced", cast,
                   "--format", "asciicast"}),
              0);
    // asciinema cat reads its terminal; script gives it one.
    const RunResult r = Shell("script -qec " + Q("asciinema cat " + cast) + " /dev/null");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output.find("Traceback"), std::string::npos) << r.output;
    EXPECT_GT(r.output.size(), 1000u);
}

TEST_F(AnimationFilesTest, GifHasOnePictureAFrameWithItsDelayAndTheRenderedPixels) {
    const std::string gif = dir_.File("three.gif");
    ASSERT_EQ(Cli({"export-animation", docPath_, gif, "--format", "gif", "--option",
                   "ExportAnimate.BlinkPhases=0"}),
              0);
    const RunResult delays = Shell("identify -format '%T %w %h\\n' " + Q(gif));
    ASSERT_EQ(delays.status, 0) << delays.output;
    EXPECT_EQ(Lines(delays.output),
              (std::vector<std::string>{"20 96 48", "60 96 48", "40 96 48"}));
    // Loops forever: the application block with a count of 0, then its end.
    EXPECT_NE(ReadAll(gif).find(std::string("NETSCAPE2.0\x03\x01\x00\x00\x00", 16)),
              std::string::npos);
    ASSERT_EQ(Shell("convert " + Q(gif) + " -coalesce " + Q(dir_.File("gif-%d.png"))).status, 0);
    for (int f = 0; f < 3; ++f)
        EXPECT_EQ(DifferingPixels(dir_.File("gif-" + std::to_string(f) + ".png"),
                                  Still(doc_.Page(f), "still.png")),
                  "0")
            << "frame " << f;
}

TEST_F(AnimationFilesTest, ApngHasOnePictureAFrameWithItsDelayAndTheRenderedPixels) {
    const std::string apng = dir_.File("three.png");
    ASSERT_EQ(Cli({"export-animation", docPath_, apng, "--format", "apng", "--option",
                   "ExportAnimate.BlinkPhases=0"}),
              0);
    const RunResult r = Shell("/usr/bin/python3 " + Q(kSourceDir + "/tests/animation/apng_frames.py") +
                            " " + Q(apng) + " " + Q(dir_.Path().string()));
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(Lines(r.output), (std::vector<std::string>{"frames 3 loop 0", "200", "600", "400"}));
    for (int f = 0; f < 3; ++f)
        EXPECT_EQ(DifferingPixels(dir_.File(std::to_string(f) + ".png"),
                                  Still(doc_.Page(f), "still.png")),
                  "0")
            << "frame " << f;
    // A viewer without animation shows the first frame.
    EXPECT_EQ(DifferingPixels(apng, Still(doc_.Page(0), "still.png")), "0");
}

TEST_F(AnimationFilesTest, BlinkingFramesShowBothPhasesOnTheBlinkClock) {
    // Frame 2 runs from 800 to 1800 ms: hidden until 1600, shown after.
    MakeThreeFrames(doc_, 5);
    std::string error;
    ASSERT_TRUE(doc_.Save(docPath_, FileKind::Document, AnsiOutputOptions(), &error)) << error;
    CCellscribeDoc hidden; // frame 2 with its blinking cell blank
    MakeThreeFrames(hidden, 5);
    CAnsiPage& blank = hidden.Page(2);
    Put(blank, 0, 2, " ", Look(7, 0, 0, 1));
    struct Case {
        const char* format;
        std::string file;
    } cases[] = {{"gif", dir_.File("blink.gif")}, {"apng", dir_.File("blink.png")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        ASSERT_EQ(Cli({"export-animation", docPath_, c.file, "--format", c.format}), 0);
        std::vector<std::string> delays;
        if (std::string(c.format) == "gif") {
            delays = Lines(Shell("identify -format '%T\\n' " + Q(c.file)).output);
            EXPECT_EQ(delays, (std::vector<std::string>{"20", "60", "80", "20"}));
            ASSERT_EQ(Shell("convert " + Q(c.file) + " -coalesce " + Q(dir_.File("%d.png"))).status,
                      0);
        } else {
            delays = Lines(Shell("/usr/bin/python3 " +
                               Q(kSourceDir + "/tests/animation/apng_frames.py") + " " +
                               Q(c.file) + " " + Q(dir_.Path().string()))
                               .output);
            EXPECT_EQ(delays,
                      (std::vector<std::string>{"frames 4 loop 0", "200", "600", "800", "200"}));
        }
        EXPECT_EQ(DifferingPixels(dir_.File("2.png"), Still(blank, "hidden.png")), "0");
        EXPECT_EQ(DifferingPixels(dir_.File("3.png"), Still(doc_.Page(2), "shown.png")), "0");
        EXPECT_NE(DifferingPixels(dir_.File("2.png"), dir_.File("3.png")), "0");
    }
}

TEST(ImageTimelineTest, PhasesFollowTheBlinkClockOnlyWhereAFrameBlinks) {
    CCellscribeDoc doc;
    MakeThreeFrames(doc, 5);
    struct Case {
        bool blinkPhases;
        int tickMs;
        std::vector<std::string> steps; // frame:hidden:start:duration
    } cases[] = {
        {false, 200, {"0:0:0:200", "1:0:200:600", "2:0:800:1000"}},
        {true, 200, {"0:0:0:200", "1:0:200:600", "2:1:800:800", "2:0:1600:200"}},
        {true, 100, {"0:0:0:100", "1:0:100:300", "2:0:400:400", "2:1:800:100"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> got;
        for (const ImageStep& s : ImageTimeline(doc, c.tickMs, c.blinkPhases))
            got.push_back(std::to_string(s.frame) + ":" + std::to_string(s.blinkHidden) + ":" +
                          std::to_string(s.startMs) + ":" + std::to_string(s.durationMs));
        EXPECT_EQ(got, c.steps) << "tick " << c.tickMs << " phases " << c.blinkPhases;
    }
    // A frame without blinking cells is one picture however long it lasts.
    for (int f = 0; f < 3; ++f)
        Put(doc.Page(f), 0, 2, "B", Look(7, 0));
    EXPECT_EQ(ImageTimeline(doc, 500, true).size(), 3u);
}

TEST(ImageTimelineTest, CentisecondsFollowTheRunningClock) {
    std::vector<ImageStep> steps = {{0, false, 0, 15}, {1, false, 15, 15}, {2, false, 30, 15}};
    // 15 ms each: rounding each alone would give 2 + 2 + 2 for 45 ms.
    EXPECT_EQ(CentisecondDelays(steps), (std::vector<int>{2, 1, 2}));
}

TEST_F(AnimationFilesTest, ExportsOverTheLimitAreRefusedBeforeTheFileIsTouched) {
    struct Case {
        int fileType;
        std::uint64_t limit;
        ExportOutcome outcome;
    } cases[] = {
        {AnimationExportSettings::kAsciicast, 100, ExportOutcome::kTooLarge},
        {AnimationExportSettings::kGif, 100, ExportOutcome::kTooLarge},
        {AnimationExportSettings::kApng, 100, ExportOutcome::kTooLarge},
        {AnimationExportSettings::kGif, 1 << 20, ExportOutcome::kWritten},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fileType);
        const std::string path = dir_.File("limited");
        WriteAll(path, "before");
        AnimationFileSettings settings;
        settings.fileType = c.fileType;
        std::string reason;
        int passes = 0;
        const ExportOutcome outcome = WriteBoundedExport(
            path, c.fileType == AnimationExportSettings::kAsciicast ? kNoSizeBound : 1 << 30,
            [&](const ByteSink& sink, bool, std::string* error) {
                ++passes;
                return WriteAnimationFile(doc_, settings, sink, nullptr, error);
            },
            &reason, c.limit);
        EXPECT_EQ(outcome, c.outcome);
        if (c.outcome == ExportOutcome::kTooLarge) {
            EXPECT_EQ(ReadAll(path), "before");
            EXPECT_EQ(passes, 1);
            EXPECT_NE(reason.find("larger than the 100 bytes limit"), std::string::npos) << reason;
        } else {
            EXPECT_EQ(passes, 2); // measured, then written
            EXPECT_EQ(ReadAll(path).substr(0, 6), "GIF89a");
        }
    }
}

TEST_F(AnimationFilesTest, ABoundWithinTheLimitWritesInOnePass) {
    const std::string path = dir_.File("small");
    std::vector<bool> passes;
    std::string reason;
    const ExportOutcome outcome = WriteBoundedExport(
        path, 10,
        [&](const ByteSink& sink, bool measuring, std::string*) {
            passes.push_back(measuring);
            return sink("0123456789");
        },
        &reason, 10);
    EXPECT_EQ(outcome, ExportOutcome::kWritten);
    EXPECT_EQ(passes, std::vector<bool>{false});
    EXPECT_EQ(ReadAll(path), "0123456789");
}

TEST_F(AnimationFilesTest, AStoppedExportLeavesTheTargetAsItWas) {
    const std::string path = dir_.File("stopped.gif");
    WriteAll(path, "before");
    AnimationFileSettings settings;
    std::string reason = "unset";
    const ExportOutcome outcome =
        ExportAnimationFile(doc_, settings, path, [](int done, int) { return done < 2; }, &reason);
    EXPECT_EQ(outcome, ExportOutcome::kStopped);
    EXPECT_EQ(reason, "");
    EXPECT_EQ(ReadAll(path), "before");
}

TEST_F(AnimationFilesTest, CommandLineProgressAndErrors) {
    std::string err;
    EXPECT_EQ(Cli({"export-animation", docPath_, dir_.File("p.gif"), "--format", "gif",
                   "--progress"},
                  &err),
              0);
    EXPECT_NE(err.find("\rcellscribe-cli: exporting "), std::string::npos) << err;
    EXPECT_EQ(err.substr(err.size() - 14), "3 of 3 (100%)\n") << err;
    EXPECT_EQ(Cli({"export-animation", docPath_, dir_.File("q.gif"), "--format", "gif"}, &err), 0);
    EXPECT_EQ(err.find("exporting"), std::string::npos) << err;

    struct Case {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"export-animation", docPath_, dir_.File("x"), "--format", "webm"},
         "cellscribe-cli: unknown format \"webm\" (asciicast, gif, apng or text)\n"},
        {{"export-animation", docPath_, dir_.File("x"), "--format"},
         "cellscribe-cli: --format needs a value (asciicast, gif or apng)\n"},
        {{"export-animation", docPath_, dir_.File("x"), "--format", "gif", "--option",
          "ExportAnimate.CellWidth=65"},
         "cellscribe-cli: bad value \"65\" for ExportAnimate.CellWidth\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Cli(c.args, &err), 2);
        EXPECT_EQ(err, c.message);
    }
    // Without --format the board text, as before.
    const std::string text = dir_.File("board.ans");
    EXPECT_EQ(Cli({"export-animation", docPath_, text}), 0);
    EXPECT_EQ(ReadAll(text), ExportAnimation(doc_, AnimationExportSettings(), AnsiOutputOptions()));
}

TEST_F(AnimationFilesTest, GifPicturesKeepTheirExactColoursUpTo256) {
    // 16 x 20 pixels: rows 0-9 in 16 + 144 colours, rows 10-19 in 160 more.
    std::vector<std::uint32_t> pixels(16 * 20);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = i < 16 ? kPalette[i] : 0x010203u * std::uint32_t(i);
    struct Case {
        int rows;
        int approximated;
    } cases[] = {{10, 0}, {20, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        std::string bytes;
        CGifStream gif;
        std::string error;
        const ByteSink sink = [&bytes](std::string_view piece) {
            bytes.append(piece);
            return true;
        };
        ASSERT_TRUE(gif.Open(sink, 16, c.rows, kPalette, &error)) << error;
        ASSERT_TRUE(gif.AddPicture(pixels.data(), 16, 10, &error)) << error;
        ASSERT_TRUE(gif.Finish(&error)) << error;
        EXPECT_EQ(gif.ApproximatedPictures(), c.approximated);
        const std::string path = dir_.File("colours.gif");
        WriteAll(path, bytes);
        // ImageMagick counts the colours it reads back.
        const RunResult r = Shell("identify -format '%k %w %h' " + Q(path));
        EXPECT_EQ(r.output, (c.rows == 10 ? "160 16 10" : "256 16 20")) << r.output;
    }
}

TEST(JsonStringTest, EscapesWhatJsonMust) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {"plain", "\"plain\""},
        {"a\"b\\c", "\"a\\\"b\\\\c\""},
        {"\x1b[0m\n\r\t\x7f", "\"\\u001b[0m\\n\\r\\t\\u007f\""},
        {"\xe4\xb8\xad", "\"\xe4\xb8\xad\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JsonString(c.in), c.out);
    // A title that is no UTF-8 is read as GBK.
    EXPECT_EQ(AsUtf8("\xd6\xd0.ced"), "\xe4\xb8\xad.ced");
    EXPECT_EQ(AsUtf8("\xe4\xb8\xad.ced"), "\xe4\xb8\xad.ced");
}

} // namespace
