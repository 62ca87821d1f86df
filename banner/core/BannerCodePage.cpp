#include "core/BannerCodePage.h"

#include <cstdint>

#include "codepage/CodePage.h"
#include "gbk/Gbk.h"

namespace banner {

namespace {

// The first character of UTF-8 text.
char32_t FirstCharacter(std::string_view utf8) {
    if (utf8.empty()) return 0;
    const auto b = std::uint8_t(utf8[0]);
    const int more = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    if (more < 0 || utf8.size() < std::size_t(more) + 1) return 0xFFFD;
    char32_t c = more == 0 ? b : b & (0x3F >> more);
    for (int k = 1; k <= more; ++k)
        c = (c << 6) | (std::uint8_t(utf8[std::size_t(k)]) & 0x3F);
    return c;
}

// Characters that tile: drawn twice they fill two cells as one did.
bool Tiles(char32_t c) {
    return c >= 0x2500 && c <= 0x259F;
}

// One two-cell GBK character in `codePage`, two cells wide.
std::string Wide(std::string_view gbkPair, int codePage, std::size_t* replaced) {
    const std::string utf8 = gbk::ToUtf8(gbkPair);
    const char32_t c = FirstCharacter(utf8);
    std::size_t lacking = 0;
    const std::string bytes = codepage::FromUtf8(codePage, utf8, &lacking);
    if (lacking == 0 && bytes.size() == 2 && codepage::OpensTwoByte(codePage, std::uint8_t(bytes[0])))
        return bytes;
    if (c == 0x3000) return "  ";
    if (lacking == 0 && bytes.size() == 1) return Tiles(c) ? bytes + bytes : bytes + ' ';
    if (replaced) ++*replaced;
    return "? ";
}

} // namespace

std::string BannerInCodePage(std::string_view block, int codePage, std::size_t* replaced) {
    if (replaced) *replaced = 0;
    if (codePage == codepage::kGbk) return std::string(block);
    std::string out;
    out.reserve(block.size());
    const auto* p = reinterpret_cast<const std::uint8_t*>(block.data());
    for (std::size_t i = 0; i < block.size();) {
        const std::size_t n = gbk::CharLength(p + i, block.size() - i);
        if (n == 2) {
            out += Wide(block.substr(i, 2), codePage, replaced);
        } else if (p[i] < 0x80) {
            out += char(p[i]); // ASCII is the same in all three
        } else {
            // A lone lead byte or 0x80: no character in GBK either.
            if (replaced) ++*replaced;
            out += '?';
        }
        i += n;
    }
    return out;
}

} // namespace banner
