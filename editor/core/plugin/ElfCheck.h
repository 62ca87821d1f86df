// What a plug-in file must be before dlopen may map it: a readable ELF
// shared object of this process's class, byte order and machine, whose
// program headers and every segment they describe lie inside the file. A
// file cut short (an interrupted copy) fails here instead of faulting the
// editor when the loader touches the missing pages.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace elf_check {

enum class Verdict {
    Ok,
    Unreadable,     // cannot be opened or read
    NotElf,         // too short for a header, or no ELF signature
    WrongClass,     // another word size, byte order, version or machine
    NotLibrary,     // not a shared object
    HeadersOutside, // the program header table lies past the end of the file
    SegmentOutside, // a segment's bytes lie past the end of the file
};

// The file's first bytes (`head`, `headSize` of them, at least the program
// header table when the file has one in reach) and its whole size.
Verdict CheckImage(const std::uint8_t* head, std::size_t headSize, std::uint64_t fileSize);

// Reads the header and the program header table of `path` (never more than
// kMaxHeadBytes) and checks them.
Verdict CheckFile(const std::string& path);

// The bytes CheckFile reads at most: a program header table further in, or
// larger, is refused as HeadersOutside.
constexpr std::size_t kMaxHeadBytes = 1 << 20;

} // namespace elf_check
