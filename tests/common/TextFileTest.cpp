#include "textfile/TextFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using textfile::TextKind;

#include "GuardedBytes.h"
#include "ScratchFiles.h"

namespace {

// "中" is U+4E2D, D6 D0 in GBK; "一" is U+4E00, whose low byte is zero.
const std::string kZhong = "\xD6\xD0";
const std::string kYi = "\xD2\xBB";

std::string Bytes(std::initializer_list<int> bytes) {
    std::string s;
    for (int b : bytes)
        s += static_cast<char>(b);
    return s;
}

TEST(TextFileDecode, FollowsTheTextFileRule) {
    const struct {
        const char* name;
        std::string bytes;
        TextKind kind;
        std::string text;
    } cases[] = {
        {"empty", "", TextKind::Bytes, ""},
        {"ASCII passes through", "abc\r\n", TextKind::Bytes, "abc\r\n"},
        {"GBK and ESC pass through", kZhong + "\x1B[1;31m" + kYi + "\x80", TextKind::Bytes,
         kZhong + "\x1B[1;31m" + kYi + "\x80"},
        {"cut at the first zero byte", std::string("ab\0cd", 5), TextKind::Bytes, "ab"},
        {"zero byte first", std::string("\0abc", 4), TextKind::Bytes, ""},
        {"one stray zero is not UTF-16", std::string("abcdefg\0", 8), TextKind::Bytes, "abcdefg"},
        {"odd length is not UTF-16", std::string("a\0b\0c", 5), TextKind::Bytes, "a"},
        {"zero unit inside means binary", std::string("a\0\0\0b\0c\0", 8), TextKind::Bytes, "a"},
        {"too few ASCII-like units",
         Bytes({0x2D, 0x4E, 0x2D, 0x4E, 0x2D, 0x4E, 0x2D, 0x4E, 0x2D, 0x4E, 0x2D, 0x4E, 0x2D, 0x4E,
                'a', 0, 'b', 0}),
         TextKind::Bytes,
         Bytes({0x2D, 0x4E, 0x2D, 0x4E, 0x2D, 0x4E, 0x2D, 0x4E, 0x2D, 0x4E, 0x2D, 0x4E, 0x2D, 0x4E,
                'a'})},
        {"UTF-16LE with mark", Bytes({0xFF, 0xFE, 'a', 0, 0x2D, 0x4E, '\r', 0, '\n', 0}),
         TextKind::Utf16LEMark, "a" + kZhong + "\r\n"},
        {"UTF-16BE with mark", Bytes({0xFE, 0xFF, 0, 'a', 0x4E, 0x2D, 0x4E, 0x00}),
         TextKind::Utf16BEMark, "a" + kZhong + kYi},
        {"mark only", Bytes({0xFF, 0xFE}), TextKind::Utf16LEMark, ""},
        {"odd byte after marked text dropped", Bytes({0xFF, 0xFE, 'a', 0, 'b'}),
         TextKind::Utf16LEMark, "a"},
        {"marked text ends at U+0000", Bytes({0xFF, 0xFE, 'a', 0, 0, 0, 'b', 0}),
         TextKind::Utf16LEMark, "a"},
        {"ESC codes in UTF-16", Bytes({0xFF, 0xFE, 0x1B, 0, '[', 0, '1', 0, 'm', 0}),
         TextKind::Utf16LEMark, "\x1B[1m"},
        {"unpaired surrogate becomes ?", Bytes({0xFF, 0xFE, 'a', 0, 0x00, 0xD8, 'b', 0}),
         TextKind::Utf16LEMark, "a?b"},
        // Without a mark the first two bytes are text and must be kept.
        {"UTF-16LE without mark", Bytes({'a', 0, 'b', 0, '\r', 0, '\n', 0}), TextKind::Utf16LE,
         "ab\r\n"},
        {"UTF-16BE without mark", Bytes({0, 'a', 0, 'b', 0, '\r', 0, '\n'}), TextKind::Utf16BE,
         "ab\r\n"},
        {"UTF-16LE without mark, mostly Chinese",
         Bytes({0x2D, 0x4E, 0x00, 0x4E, 0x2D, 0x4E, '\r', 0, '\n', 0}), TextKind::Utf16LE,
         kZhong + kYi + kZhong + "\r\n"},
        {"UTF-16LE without mark, zero padding after it", Bytes({'a', 0, 'b', 0, 0, 0, 0, 0}),
         TextKind::Utf16LE, "ab"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(textfile::DetectTextKind(c.bytes), c.kind);
        EXPECT_EQ(textfile::DecodeText(c.bytes), c.text);
    }
}

TEST(TextFileDecode, TheKindTestTakesTheZeroSearchItIsHanded) {
    // Without a zero byte there is no UTF-16 to look for and nothing to
    // search again: nothing after the first two bytes (the mark test; the
    // second, a GBK trail byte, also rules UTF-8 out) is read, whatever the
    // size.
    for (bool detectUtf8 : {false, true})
        for (std::size_t past : {std::size_t(1) << 20, (std::size_t(1) << 20) + 1}) {
            const CGuardedBytes guarded(kZhong, past);
            EXPECT_EQ(textfile::DetectTextKind(guarded.View(), detectUtf8, std::string_view::npos),
                      TextKind::Bytes)
                << detectUtf8 << " " << past;
        }
    // With one, the text is decoded up to where it was handed, not searched for.
    const std::string bytes("\xe4\xb8\xad\0\xe4\xb8\xad", 7);
    EXPECT_EQ(textfile::DetectTextKind(bytes, true, 3), TextKind::Utf8);
    EXPECT_EQ(textfile::DecodeTextAs(bytes, TextKind::Utf8, 3), kZhong);
    EXPECT_EQ(textfile::DecodeTextAs(bytes, TextKind::Bytes, 3), "\xe4\xb8\xad");
    std::size_t replaced = 9;
    EXPECT_EQ(
        textfile::DecodeTextAs("a\xf0\x9f\x98\x80", TextKind::Utf8, std::string::npos, &replaced),
        "a?");
    EXPECT_EQ(replaced, 1u);
    EXPECT_EQ(
        textfile::DecodeTextAs(Bytes({0xFF, 0xFE, 'a', 0}), TextKind::Utf16LEMark, 3, &replaced),
        "a");
    EXPECT_EQ(replaced, 0u);
}

TEST(TextFileRead, ReadsFilesByTheRule) {
    TempDir dir;
    const struct {
        const char* name;
        std::string bytes;
        std::string text;
    } cases[] = {
        {"empty.ans", "", ""},
        {"gbk.ans", kZhong + "\x1B\x1B[m\r\n", kZhong + "\x1B\x1B[m\r\n"},
        {"zero.ans", std::string("ab\0cd", 5), "ab"},
        {"le.txt", Bytes({0xFF, 0xFE, 0x2D, 0x4E, 'x', 0}), kZhong + "x"},
        {"be.txt", Bytes({0xFE, 0xFF, 0x4E, 0x2D, 0, 'x'}), kZhong + "x"},
        {"nomark.txt", Bytes({'h', 0, 'i', 0}), "hi"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(dir / c.name, c.bytes);
        std::string text = "stale";
        EXPECT_TRUE(textfile::ReadTextFile(dir / c.name, text));
        EXPECT_EQ(text, c.text);
    }
}

TEST(TextFileRead, FailsWhenTheFileCannotBeRead) {
    TempDir dir;
    WriteBytes(dir / "plain", "x");
    ASSERT_EQ(::mkdir((dir / "folder").c_str(), 0755), 0);
    for (const std::string& path : {dir / "missing.ans", dir / "plain/below.ans", dir / "folder"}) {
        SCOPED_TRACE(path);
        std::string text = "stale";
        EXPECT_FALSE(textfile::ReadTextFile(path, text));
        EXPECT_EQ(text, "");
    }
}

TEST(TextFileBytes, TellsMissingFromFailed) {
    TempDir dir;
    WriteBytes(dir / "ten", "0123456789");
    ASSERT_EQ(::mkdir((dir / "folder").c_str(), 0755), 0);
    const struct {
        std::string path;
        std::size_t maxBytes;
        textfile::ReadStatus status;
        std::string bytes;
    } cases[] = {
        {dir / "ten", 10, textfile::ReadStatus::Ok, "0123456789"},
        {dir / "ten", 9, textfile::ReadStatus::Failed, ""},
        {dir / "missing", 100, textfile::ReadStatus::Missing, ""},
        {dir / "ten/below", 100, textfile::ReadStatus::Missing, ""},
        {dir / "folder", 100, textfile::ReadStatus::Failed, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path + " max " + std::to_string(c.maxBytes));
        std::string bytes = "stale";
        EXPECT_EQ(textfile::ReadFileBytes(c.path, bytes, c.maxBytes), c.status);
        EXPECT_EQ(bytes, c.bytes);
    }
}

TEST(TextFileBytes, ReadsFilesLongerThanTheirStatedSize) {
    // Files under /proc state size 0 and still have content.
    std::string bytes;
    ASSERT_EQ(textfile::ReadFileBytes("/proc/self/status", bytes, 1 << 20),
              textfile::ReadStatus::Ok);
    EXPECT_EQ(bytes.rfind("Name:", 0), 0u);
    EXPECT_EQ(textfile::ReadFileBytes("/proc/self/status", bytes, 4), textfile::ReadStatus::Failed);
    EXPECT_EQ(bytes, "");
}

TEST(TextFileBytes, AFileOfItsStatedSizeIsReadWithoutGrowingTheBuffer) {
    // The buffer must not double to find the end: a big input would cost
    // twice its size in memory.
    TempDir dir;
    const std::string content(300000, 'x');
    WriteBytes(dir / "big", content);
    std::string bytes;
    ASSERT_EQ(textfile::ReadFileBytes(dir / "big", bytes, 1 << 20), textfile::ReadStatus::Ok);
    EXPECT_EQ(bytes, content);
    EXPECT_LT(bytes.capacity(), content.size() + content.size() / 2);
}

TEST(TextFileAtomic, ReplacesTheFileWhole) {
    TempDir dir;
    const std::string path = dir / "out.ans";
    ASSERT_TRUE(textfile::WriteFileAtomic(path, "first"));
    EXPECT_EQ(ReadBytes(path), "first");
    const std::string binary("\0\x1B\xFF\r\n", 5);
    ASSERT_TRUE(textfile::WriteFileAtomic(path, binary));
    EXPECT_EQ(ReadBytes(path), binary);
    ASSERT_TRUE(textfile::WriteFileAtomic(path, ""));
    EXPECT_EQ(ReadBytes(path), "");
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"out.ans"});
}

TEST(TextFileAtomic, WritesThroughASymbolicLink) {
    TempDir dir;
    WriteBytes(dir / "real.ini", "old");
    ASSERT_EQ(::symlink("real.ini", (dir / "link.ini").c_str()), 0);
    ASSERT_TRUE(textfile::WriteFileAtomic(dir / "link.ini", "new"));
    EXPECT_EQ(ReadBytes(dir / "real.ini"), "new");
    struct stat st;
    ASSERT_EQ(::lstat((dir / "link.ini").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
}

TEST(TextFileAtomic, FailsWithoutLeavingAnything) {
    TempDir dir;
    WriteBytes(dir / "plain", "x");
    ASSERT_EQ(::mkdir((dir / "folder").c_str(), 0755), 0);
    for (const std::string& path :
         {dir / "missing/out", dir / "plain/out", dir / "folder", dir / ""}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(textfile::WriteFileAtomic(path, "data"));
    }
    EXPECT_EQ(ReadBytes(dir / "plain"), "x");
    std::vector<std::string> entries = dir.Entries();
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, (std::vector<std::string>{"folder", "plain"}));
}

} // namespace
