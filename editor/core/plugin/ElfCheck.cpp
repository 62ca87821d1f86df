#include "plugin/ElfCheck.h"

#include <cerrno>
#include <algorithm>
#include <cstring>
#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace elf_check {
namespace {

#if UINTPTR_MAX == 0xFFFFFFFFFFFFFFFFu
using Ehdr = Elf64_Ehdr;
using Phdr = Elf64_Phdr;
constexpr unsigned char kClass = ELFCLASS64;
#else
using Ehdr = Elf32_Ehdr;
using Phdr = Elf32_Phdr;
constexpr unsigned char kClass = ELFCLASS32;
#endif

#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
constexpr unsigned char kByteOrder = ELFDATA2LSB;
#else
constexpr unsigned char kByteOrder = ELFDATA2MSB;
#endif

#if defined(__x86_64__)
constexpr std::uint16_t kMachine = EM_X86_64;
#elif defined(__aarch64__)
constexpr std::uint16_t kMachine = EM_AARCH64;
#elif defined(__i386__)
constexpr std::uint16_t kMachine = EM_386;
#elif defined(__arm__)
constexpr std::uint16_t kMachine = EM_ARM;
#elif defined(__riscv)
constexpr std::uint16_t kMachine = EM_RISCV;
#elif defined(__powerpc64__)
constexpr std::uint16_t kMachine = EM_PPC64;
#else
#error "the machine of plug-in libraries is not known for this target"
#endif

// a + b <= limit without overflowing.
bool WithinSize(std::uint64_t offset, std::uint64_t length, std::uint64_t limit) {
    return offset <= limit && length <= limit - offset;
}

bool ReadAt(int fd, std::uint8_t* into, std::size_t size, std::uint64_t offset) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = pread(fd, into + done, size - done, off_t(offset + done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += std::size_t(n);
    }
    return true;
}

} // namespace

Verdict CheckImage(const std::uint8_t* head, std::size_t headSize, std::uint64_t fileSize) {
    if (!head || headSize < EI_NIDENT || headSize > fileSize) return Verdict::NotElf;
    if (std::memcmp(head, ELFMAG, SELFMAG) != 0) return Verdict::NotElf;
    if (head[EI_CLASS] != kClass || head[EI_DATA] != kByteOrder || head[EI_VERSION] != EV_CURRENT)
        return Verdict::WrongClass;
    if (headSize < sizeof(Ehdr)) return Verdict::NotElf;
    Ehdr header;
    std::memcpy(&header, head, sizeof header);
    if (header.e_machine != kMachine || header.e_version != EV_CURRENT ||
        header.e_ehsize != sizeof(Ehdr))
        return Verdict::WrongClass;
    if (header.e_type != ET_DYN) return Verdict::NotLibrary;
    // A library the loader can map has a program header table of full-size entries.
    if (header.e_phnum == 0 || header.e_phnum == PN_XNUM || header.e_phentsize != sizeof(Phdr))
        return Verdict::HeadersOutside;
    const std::uint64_t tableBytes = std::uint64_t(header.e_phnum) * sizeof(Phdr);
    if (!WithinSize(header.e_phoff, tableBytes, fileSize)) return Verdict::HeadersOutside;
    if (!WithinSize(header.e_phoff, tableBytes, headSize)) return Verdict::HeadersOutside;
    for (std::uint16_t i = 0; i < header.e_phnum; ++i) {
        Phdr segment;
        std::memcpy(&segment, head + header.e_phoff + std::uint64_t(i) * sizeof(Phdr),
                    sizeof segment);
        if (segment.p_type == PT_NULL) continue;
        // Every segment the loader maps or reads takes its file bytes from here.
        if (!WithinSize(segment.p_offset, segment.p_filesz, fileSize))
            return Verdict::SegmentOutside;
        if (segment.p_type == PT_LOAD && segment.p_memsz < segment.p_filesz)
            return Verdict::SegmentOutside;
    }
    return Verdict::Ok;
}

Verdict CheckFile(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return Verdict::Unreadable;
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return Verdict::Unreadable;
    }
    const std::uint64_t fileSize = std::uint64_t(info.st_size);
    std::vector<std::uint8_t> head(std::size_t(std::min<std::uint64_t>(fileSize, sizeof(Ehdr))));
    if (!ReadAt(fd, head.data(), head.size(), 0)) {
        close(fd);
        return head.empty() ? Verdict::NotElf : Verdict::Unreadable;
    }
    // Header first; then, once it says where the table is, read up to its end.
    Verdict verdict = CheckImage(head.data(), head.size(), fileSize);
    if (verdict == Verdict::HeadersOutside && head.size() == sizeof(Ehdr)) {
        Ehdr header;
        std::memcpy(&header, head.data(), sizeof header);
        const std::uint64_t end =
            std::uint64_t(header.e_phoff) + std::uint64_t(header.e_phnum) * header.e_phentsize;
        if (header.e_phoff <= kMaxHeadBytes && end <= kMaxHeadBytes && end <= fileSize &&
            end > head.size()) {
            head.resize(std::size_t(end));
            if (!ReadAt(fd, head.data(), head.size(), 0)) {
                close(fd);
                return Verdict::Unreadable;
            }
            verdict = CheckImage(head.data(), head.size(), fileSize);
        }
    }
    close(fd);
    return verdict;
}

} // namespace elf_check
