// The plug-in file check over arbitrary bytes, as the file's head and as the
// whole file: it must never read outside them, and what it accepts must have
// its program header table inside the bytes it was given.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <elf.h>

#include "plugin/ElfCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The bytes are the whole file.
    const auto whole = elf_check::CheckImage(data, size, size);
    if (whole == elf_check::Verdict::Ok) {
        Elf64_Ehdr h;
        if (size < sizeof h) __builtin_trap();
        std::memcpy(&h, data, sizeof h);
        if (h.e_phoff + std::uint64_t(h.e_phnum) * sizeof(Elf64_Phdr) > size) __builtin_trap();
    }
    // A head cut at any length of a file that goes on: never more lenient.
    const std::size_t cut = size > 0 ? data[0] % (size + 1) : 0;
    const auto part = elf_check::CheckImage(data, cut, std::uint64_t(size) + 4096);
    if (part == elf_check::Verdict::Ok && cut < sizeof(Elf64_Ehdr)) __builtin_trap();
    return 0;
}
