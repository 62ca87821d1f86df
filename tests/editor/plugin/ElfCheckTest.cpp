// The check a plug-in file passes before it is mapped: a built test plug-in
// as it is, cut short and with single header fields spoiled.
#include <gtest/gtest.h>

#include <cstring>
#include <elf.h>
#include <functional>
#include <sys/stat.h>

#include "../../common/ScratchFiles.h"
#include "plugin/ElfCheck.h"

namespace {

using elf_check::Verdict;

const std::string kGood = std::string(TEST_PLUGIN_DIR) + "/Test.Good.so";

Elf64_Ehdr HeaderOf(const std::string& bytes) {
    Elf64_Ehdr h;
    std::memcpy(&h, bytes.data(), sizeof h);
    return h;
}

void PutHeader(std::string& bytes, const Elf64_Ehdr& h) {
    std::memcpy(&bytes[0], &h, sizeof h);
}

// Where the last byte any segment takes from the file lies.
std::uint64_t SegmentsEnd(const std::string& bytes) {
    const Elf64_Ehdr h = HeaderOf(bytes);
    std::uint64_t end = h.e_phoff + std::uint64_t(h.e_phnum) * sizeof(Elf64_Phdr);
    for (int i = 0; i < h.e_phnum; ++i) {
        Elf64_Phdr p;
        std::memcpy(&p, bytes.data() + h.e_phoff + i * sizeof p, sizeof p);
        if (p.p_type != PT_NULL) end = std::max<std::uint64_t>(end, p.p_offset + p.p_filesz);
    }
    return end;
}

Verdict CheckBytes(const std::string& bytes) {
    return elf_check::CheckImage(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(),
                                 bytes.size());
}

struct SpoilCase {
    const char* what;
    std::function<void(std::string&)> spoil;
    Verdict expected;
};

} // namespace

TEST(ElfCheckTest, ABuiltPluginPassesAndEverySpoiledCopyIsRefusedWithItsReason) {
    const std::string good = ReadBytes(kGood);
    ASSERT_GT(good.size(), sizeof(Elf64_Ehdr));
    ASSERT_EQ(elf_check::CheckFile(kGood), Verdict::Ok);

    const SpoilCase cases[] = {
        {"cut inside the segments", [](std::string& b) { b.resize(SegmentsEnd(b) / 2); },
         Verdict::SegmentOutside},
        {"cut inside the program headers",
         [](std::string& b) { b.resize(sizeof(Elf64_Ehdr) + 20); }, Verdict::HeadersOutside},
        {"cut inside the file header", [](std::string& b) { b.resize(40); }, Verdict::NotElf},
        {"empty", [](std::string& b) { b.clear(); }, Verdict::NotElf},
        {"text", [](std::string& b) { b = "not a library at all, just some words\n"; },
         Verdict::NotElf},
        {"32-bit class", [](std::string& b) { b[EI_CLASS] = ELFCLASS32; }, Verdict::WrongClass},
        {"big-endian", [](std::string& b) { b[EI_DATA] = ELFDATA2MSB; }, Verdict::WrongClass},
        {"another machine",
         [](std::string& b) {
             auto h = HeaderOf(b);
             h.e_machine = EM_ARM;
             PutHeader(b, h);
         },
         Verdict::WrongClass},
        {"an object file",
         [](std::string& b) {
             auto h = HeaderOf(b);
             h.e_type = ET_REL;
             PutHeader(b, h);
         },
         Verdict::NotLibrary},
        {"program headers past the end",
         [](std::string& b) {
             auto h = HeaderOf(b);
             h.e_phoff = b.size() - 8;
             PutHeader(b, h);
         },
         Verdict::HeadersOutside},
        {"program headers at an offset that wraps",
         [](std::string& b) {
             auto h = HeaderOf(b);
             h.e_phoff = ~std::uint64_t(0) - 16;
             PutHeader(b, h);
         },
         Verdict::HeadersOutside},
        {"odd program header size",
         [](std::string& b) {
             auto h = HeaderOf(b);
             h.e_phentsize = 48;
             PutHeader(b, h);
         },
         Verdict::HeadersOutside},
        {"a segment past the end",
         [](std::string& b) {
             const auto h = HeaderOf(b);
             Elf64_Phdr p;
             std::memcpy(&p, b.data() + h.e_phoff, sizeof p);
             p.p_type = PT_LOAD;
             p.p_offset = b.size();
             p.p_filesz = 4096;
             std::memcpy(&b[h.e_phoff], &p, sizeof p);
         },
         Verdict::SegmentOutside},
    };
    TempDir home{"elf"};
    for (const SpoilCase& c : cases) {
        std::string bytes = good;
        c.spoil(bytes);
        EXPECT_EQ(CheckBytes(bytes), c.expected) << c.what;
        // The file reader comes to the same verdict as the bytes.
        const std::string path = home / "copy.so";
        WriteBytes(path, bytes);
        EXPECT_EQ(elf_check::CheckFile(path), c.expected) << c.what << " (file)";
    }
}

TEST(ElfCheckTest, NoCutBeforeTheEndOfTheLastSegmentPasses) {
    const std::string good = ReadBytes(kGood);
    const std::uint64_t end = SegmentsEnd(good);
    ASSERT_LE(end, good.size());
    for (std::size_t length = 0; length < end; length += 61)
        ASSERT_NE(CheckBytes(good.substr(0, length)), Verdict::Ok) << length;
    ASSERT_NE(CheckBytes(good.substr(0, std::size_t(end) - 1)), Verdict::Ok);
    // Whatever lies past the segments (section headers) the loader never reads.
    EXPECT_EQ(CheckBytes(good.substr(0, std::size_t(end))), Verdict::Ok);
}

TEST(ElfCheckTest, WhatIsNoRegularFileIsUnreadable) {
    TempDir home{"elf"};
    EXPECT_EQ(elf_check::CheckFile(home / "missing.so"), Verdict::Unreadable);
    mkdir((home / "folder.so").c_str(), 0755);
    EXPECT_EQ(elf_check::CheckFile(home / "folder.so"), Verdict::Unreadable);
    EXPECT_EQ(elf_check::CheckFile("/dev/null"), Verdict::Unreadable);
}
