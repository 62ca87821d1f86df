#include "animation/CastCodePage.h"

#include "codepage/CodePage.h"

bool TextCodePage::IsLeadByte(std::uint8_t byte) const {
    return codepage::OpensTwoByte(number, byte);
}

std::string TextCodePage::ToUtf8(std::string_view bytes) const {
    return codepage::ToUtf8(number, bytes);
}

bool TextCodePage::ControlsArePictures() const {
    return number == codepage::kCp437;
}

const TextCodePage& GbkCodePage() {
    static const TextCodePage page{codepage::kGbk};
    return page;
}

bool IsSurelyWide(char32_t cp) {
    struct Range {
        char32_t first, last;
    };
    static const Range kWide[] = {
        {0x1100, 0x115F}, {0x2E80, 0x303E}, {0x3041, 0x33FF}, {0x3400, 0x4DBF},
        {0x4E00, 0x9FFF}, {0xA000, 0xA4CF}, {0xAC00, 0xD7A3}, {0xF900, 0xFAFF},
        {0xFE30, 0xFE4F}, {0xFF00, 0xFF60}, {0xFFE0, 0xFFE6},
    };
    for (const Range& r : kWide)
        if (cp >= r.first && cp <= r.last) return true;
    return false;
}

char32_t FirstCodePoint(std::string_view s) {
    if (s.empty()) return 0;
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char c = b(0);
    if (c < 0x80) return c;
    int n = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    if (n == 0 || s.size() <= std::size_t(n)) return 0xFFFD;
    char32_t cp = c & (0x3F >> n);
    for (int i = 1; i <= n; ++i)
        cp = (cp << 6) | (b(i) & 0x3F);
    return cp;
}
