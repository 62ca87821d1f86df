// "clipboard.tmp": written by a copy, taken (read and removed) by the rendering.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "clipboard/ClipboardTempFile.h"

namespace {
std::string ScratchDir() {
    char pattern[] = "/tmp/cliptmp-XXXXXX";
    const char* dir = mkdtemp(pattern);
    return dir ? dir : "/tmp";
}
} // namespace

TEST(ClipboardTempFile, WriteThenTakeRemovesTheFile) {
    const CClipboardTempFile file(ScratchDir());
    EXPECT_EQ(file.Path().substr(file.Path().size() - 14), "/clipboard.tmp");
    const std::string bytes("\x1b\x1b[31m\xB0\xA1\0x", 10);
    ASSERT_TRUE(file.Write(bytes));
    EXPECT_TRUE(file.Exists());
    EXPECT_EQ(file.ReadText(), bytes);
    EXPECT_EQ(file.TakeText(), bytes);
    EXPECT_FALSE(file.Exists());
    EXPECT_EQ(file.TakeText(), "");
}

TEST(ClipboardTempFile, WriteTruncatesAnOlderCopy) {
    const CClipboardTempFile file(ScratchDir() + "/");
    ASSERT_TRUE(file.Write("a much longer first copy"));
    ASSERT_TRUE(file.Write("short"));
    EXPECT_EQ(file.TakeText(), "short");
}

TEST(ClipboardTempFile, UnwritableFolderFails) {
    const CClipboardTempFile file("/nonexistent-folder-for-test");
    EXPECT_FALSE(file.Write("x"));
    EXPECT_EQ(file.TakeText(), "");
}
