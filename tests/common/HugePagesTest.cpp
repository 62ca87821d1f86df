// Huge-page advice on large buffers: a wish to the kernel that must never
// change a byte, in the buffer or around it.
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>

#include "ScratchFiles.h"
#include "file/HugePages.h"
#include "file/InputFile.h"

namespace {

std::string Pattern(std::size_t n) {
    std::string s(n, '\0');
    for (std::size_t i = 0; i < n; ++i)
        s[i] = static_cast<char>((i * 131 + i / 4099) & 0xFF);
    return s;
}

} // namespace

TEST(HugePages, AdviceKeepsEveryByteInAndAroundTheRange) {
    struct Case {
        const char* name;
        std::size_t offset, length;
    };
    const std::size_t mib = std::size_t(1) << 20;
    const Case rows[] = {
        {"null-sized", 0, 0},
        {"below the threshold", 3, file::kHugePageAdviceFrom - 1},
        {"unaligned start and end", 12345, 9 * mib + 777},
        {"whole buffer", 0, 16 * mib},
    };
    const std::string original = Pattern(16 * mib);
    for (const Case& c : rows) {
        std::string buffer = original;
        file::AdviseHugePages(buffer.data() + c.offset, c.length);
        // Advice that dropped or zeroed pages (MADV_DONTNEED, MADV_FREE) shows here.
        EXPECT_TRUE(buffer == original) << c.name;
    }
    file::AdviseHugePages(nullptr, 64 * mib); // ignored, not a crash
}

TEST(HugePages, LargeFileReadsBackExactly) {
    // Large enough that the reader advises huge pages for it.
    TempDir dir;
    const std::string path = dir / "big";
    const std::string content = Pattern(file::kHugePageAdviceFrom * 2 + 4321);
    WriteBytes(path, content);
    std::string bytes = "old contents are dropped";
    std::string reason;
    ASSERT_EQ(file::ReadRegularFile(path, content.size(), bytes, &reason), file::ReadStatus::Ok)
        << reason;
    EXPECT_EQ(bytes.size(), content.size());
    EXPECT_TRUE(bytes == content);
}
