#include "MappedText.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <unistd.h>

namespace {

class MappedText : public TempFolderTest {};

std::string Pattern(std::size_t n) {
    std::string s(n, 'a');
    for (std::size_t i = 0; i < n; ++i)
        s[i] = static_cast<char>('a' + i % 26);
    return s;
}

TEST_F(MappedText, MapsALargeFileUpToItsFirstZero) {
    const std::string bytes = Pattern(300000) + std::string(1, '\0') + "after";
    std::string reason;
    slim::CMappedText mapped;
    ASSERT_EQ(mapped.Open(Write("a.ans", bytes), 1000, reason), slim::CMappedText::Result::Mapped);
    EXPECT_TRUE(mapped.text() == bytes.substr(0, 300000));
    EXPECT_FALSE(mapped.Changed());
}

TEST_F(MappedText, LeavesSmallAndMissingFilesToTheReader) {
    std::string reason;
    slim::CMappedText mapped;
    EXPECT_EQ(mapped.Open(Write("small.ans", "abc"), 1000, reason),
              slim::CMappedText::Result::NotMapped);
    EXPECT_EQ(mapped.Open(Write("empty.ans", ""), 0, reason), slim::CMappedText::Result::NotMapped);
    EXPECT_EQ(mapped.Open(dir_ + "/missing.ans", 0, reason), slim::CMappedText::Result::Unreadable);
    EXPECT_FALSE(reason.empty());
    EXPECT_EQ(mapped.Open(dir_, 0, reason), slim::CMappedText::Result::Unreadable);
}

// Only one mapping is guarded at a time; a second is read the usual way.
TEST_F(MappedText, OneGuardedMappingAtATime) {
    const std::string path = Write("a.ans", Pattern(100000));
    std::string reason;
    slim::CMappedText first, second;
    ASSERT_EQ(first.Open(path, 1, reason), slim::CMappedText::Result::Mapped);
    EXPECT_EQ(second.Open(path, 1, reason), slim::CMappedText::Result::NotMapped);
}

// Cut short by someone else while mapped: the rest reads as zero bytes, the
// text is marked changed, and nothing crashes.
TEST_F(MappedText, AFileCutShortWhileMappedIsReportedNotFatal) {
    const std::size_t size = 1 << 20;
    const std::string bytes = Pattern(size);
    const std::string path = Write("a.ans", bytes);
    std::string reason;
    slim::CMappedText mapped;
    ASSERT_EQ(mapped.Open(path, 1, reason), slim::CMappedText::Result::Mapped);
    ASSERT_EQ(::truncate(path.c_str(), size / 4), 0);
    const std::string_view text = mapped.text();
    ASSERT_EQ(text.size(), size);
    std::size_t zeros = 0, same = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        zeros += text[i] == 0;
        same += text[i] == bytes[i];
    }
    EXPECT_TRUE(mapped.Changed());
    EXPECT_GE(same, size / 4);
    EXPECT_GT(zeros, size / 2);
    // Open again, the shorter file is the text, and it is not marked changed.
    ASSERT_EQ(mapped.Open(path, 1, reason), slim::CMappedText::Result::Mapped);
    EXPECT_TRUE(mapped.text() == bytes.substr(0, size / 4));
    EXPECT_FALSE(mapped.Changed());
}

} // namespace
