// Text files without a byte-order mark: UTF-8 is recognised and converted,
// GBK is left as it is.
#include <gtest/gtest.h>

#include <dirent.h>
#include <random>

#include "GuardedBytes.h"
#include "ScratchFiles.h"
#include "gbk/Gbk.h"
#include "textfile/TextFile.h"

namespace {

struct Row {
    const char* name;
    std::string bytes;
    textfile::TextKind kind;
    std::string text; // the CP936 result of DecodeText with detection on
    std::size_t replaced;
};

const std::string kGbkHello = "\xc4\xe3\xba\xc3"; // 你好 in GBK

} // namespace

TEST(Utf8Detection, TableOfTexts) {
    using K = textfile::TextKind;
    const Row rows[] = {
        {"UTF-8 Chinese", "\xe4\xbd\xa0\xe5\xa5\xbd\r\n", K::Utf8, kGbkHello + "\r\n", 0},
        {"GBK Chinese", kGbkHello + "\r\n", K::Bytes, kGbkHello + "\r\n", 0},
        {"ASCII only", "plain\x1b[31m text", K::Bytes, "plain\x1b[31m text", 0},
        {"UTF-8 mark dropped", "\xef\xbb\xbf\xe4\xbd\xa0", K::Utf8, "\xc4\xe3", 0},
        {"character GBK lacks",
         "a\xf0\x9f\x98\x80"
         "b",
         K::Utf8, "a?b", 1},
        {"two characters GBK lacks", "\xf0\x9f\x98\x80\xe2\x98\x83", K::Utf8, "??", 2},
        {"UTF-8 with escapes", "\x1b[1;33m\xe4\xb8\xad\x1b[m", K::Utf8, "\x1b[1;33m\xd6\xd0\x1b[m",
         0},
        {"ends at a zero byte", std::string("\xe4\xb8\xad\0\xff", 5), K::Utf8, "\xd6\xd0", 0},
        {"overlong form", "\xc0\x80\xe4\xb8\xad", K::Bytes, "\xc0\x80\xe4\xb8\xad", 0},
        {"surrogate", "\xed\xa0\x80\xe4\xb8\xad", K::Bytes, "\xed\xa0\x80\xe4\xb8\xad", 0},
        {"past U+10FFFF", "\xf4\x90\x80\x80", K::Bytes, "\xf4\x90\x80\x80", 0},
        {"cut short", "\xe4\xb8\xad\xe4\xb8", K::Bytes, "\xe4\xb8\xad\xe4\xb8", 0},
        {"box drawing in GBK", "\xa9\xb0\xa9\xa4\xa9\xb4", K::Bytes, "\xa9\xb0\xa9\xa4\xa9\xb4", 0},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(textfile::DetectTextKind(r.bytes, true), r.kind) << r.name;
        textfile::DecodeReport report;
        EXPECT_EQ(textfile::DecodeText(r.bytes, true, &report), r.text) << r.name;
        EXPECT_EQ(report.kind, r.kind) << r.name;
        EXPECT_EQ(report.replaced, r.replaced) << r.name;
    }
}

TEST(Utf8Detection, OffTakesTheBytesAsTheyAre) {
    const std::string utf8 = "\xe4\xbd\xa0\xe5\xa5\xbd";
    EXPECT_EQ(textfile::DetectTextKind(utf8, false), textfile::TextKind::Bytes);
    EXPECT_EQ(textfile::DecodeText(utf8, false), utf8);
    // A UTF-16 mark still decides before any UTF-8 test.
    const std::string utf16 = std::string("\xff\xfe"
                                          "A\0",
                                          4);
    EXPECT_EQ(textfile::DetectTextKind(utf16, true), textfile::TextKind::Utf16LEMark);
}

TEST(Utf8Detection, NoBundledGbkExampleIsTakenForUtf8) {
    const std::string folder = std::string(CELLSCRIBE_SOURCE_DIR) + "/examples";
    int withHighBytes = 0;
    for (const std::string& name : TempDir::EntriesOf(folder)) {
        if (name.size() < 4 ||
            (name.substr(name.size() - 4) != ".ans" && name.substr(name.size() - 4) != ".ced"))
            continue;
        const std::string bytes = ReadBytes(folder + "/" + name);
        if (bytes.find_first_of(std::string("\x80\x81\xa1\xa9\xb0\xc4\xd6", 7)) !=
            std::string::npos)
            ++withHighBytes;
        EXPECT_NE(textfile::DetectTextKind(bytes, true), textfile::TextKind::Utf8) << name;
        EXPECT_EQ(textfile::DecodeText(bytes, true), textfile::DecodeText(bytes, false)) << name;
    }
    EXPECT_GE(withHighBytes, 3) << "the examples should hold GBK characters";
}

TEST(Utf8Detection, NoGeneratedGbkTextIsTakenForUtf8) {
    // Texts as boards have them: GB2312 characters and symbols (box
    // drawing, blocks), ASCII, colour codes and line ends, each text with at
    // least eight double-byte characters.
    std::mt19937 random(936);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    // A double-byte character from the given lead rows that GBK assigns.
    auto character = [&](int leadLo, int leadHi) {
        for (;;) {
            std::string c;
            c += static_cast<char>(pick(leadLo, leadHi));
            c += static_cast<char>(pick(0xa1, 0xfe));
            if (gbk::ToUtf8(c).find("\xef\xbf\xbd") == std::string::npos) return c;
        }
    };
    for (int sample = 0; sample < 3000; ++sample) {
        std::string text;
        const int characters = pick(8, 120);
        for (int i = 0; i < characters; ++i) {
            switch (pick(0, 5)) {
            case 0: // a symbol row of GB2312 (punctuation, box drawing, blocks)
                text += character(0xa1, 0xa9);
                break;
            case 1: // ASCII or a colour code
                if (pick(0, 3) == 0)
                    text += "\x1b[" + std::to_string(pick(30, 47)) + "m";
                else
                    text += static_cast<char>(pick(0x20, 0x7e));
                break;
            case 2:
                text += "\r\n";
                break;
            default: // a Chinese character of GB2312
                text += character(0xb0, 0xf7);
                break;
            }
        }
        ASSERT_NE(textfile::DetectTextKind(text, true), textfile::TextKind::Utf8)
            << "sample " << sample;
    }
}

TEST(Utf8Detection, TheTestStopsAtTheFirstByteThatRulesUtf8Out) {
    // Each text ends with the byte that rules UTF-8 out; what follows it may
    // not be read. The handed-on zero search says there is no zero byte.
    const struct {
        const char* name;
        std::string bytes;
    } rows[] = {
        {"GBK: a lead byte and a trail below 0x80", "ab\xc4\x41"},
        {"GBK: a trail byte past 0xBF", "\xe4\xbd\xa0 \xc4\xe3"},
        {"a continuation byte alone", "abc\x80"},
        {"a lead byte UTF-8 never uses", "\xe4\xbd\xa0\xc0"},
        {"a surrogate", "x\xed\xa0"},
        {"past U+10FFFF", "\xf4\x90"},
        {"a bad third byte", "\xe4\xb8\x41"},
        {"a bad fourth byte", "\xf0\x9f\x98\x41"},
    };
    for (const auto& r : rows) {
        for (std::size_t past : {std::size_t(1) << 20, (std::size_t(1) << 20) + 1}) {
            const CGuardedBytes guarded(r.bytes, past);
            EXPECT_FALSE(textfile::IsMultiByteUtf8(guarded.View())) << r.name;
            EXPECT_EQ(textfile::DetectTextKind(guarded.View(), true, std::string_view::npos),
                      textfile::TextKind::Bytes)
                << r.name;
        }
    }
}
