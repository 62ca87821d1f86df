#include "codepage/CodePage.h"

#include <array>
#include <unordered_map>

#include "gbk/Gbk.h"
#include "gbk/IconvText.h"

namespace codepage {

namespace {

// The glyphs of CP437 as the VGA character generator draws them.
constexpr std::array<char16_t, 256> kCp437Glyphs = {
    u' ',      u'\u263A', u'\u263B', u'\u2665', u'\u2666', u'\u2663', u'\u2660', u'\u2022',
    u'\u25D8', u'\u25CB', u'\u25D9', u'\u2642', u'\u2640', u'\u266A', u'\u266B', u'\u263C',
    u'\u25BA', u'\u25C4', u'\u2195', u'\u203C', u'\u00B6', u'\u00A7', u'\u25AC', u'\u21A8',
    u'\u2191', u'\u2193', u'\u2192', u'\u2190', u'\u221F', u'\u2194', u'\u25B2', u'\u25BC',
    u' ',  u'!', u'"', u'#', u'$', u'%', u'&', u'\'', u'(', u')', u'*', u'+', u',', u'-', u'.', u'/',
    u'0',  u'1', u'2', u'3', u'4', u'5', u'6', u'7',  u'8', u'9', u':', u';', u'<', u'=', u'>', u'?',
    u'@',  u'A', u'B', u'C', u'D', u'E', u'F', u'G',  u'H', u'I', u'J', u'K', u'L', u'M', u'N', u'O',
    u'P',  u'Q', u'R', u'S', u'T', u'U', u'V', u'W',  u'X', u'Y', u'Z', u'[', u'\\', u']', u'^', u'_',
    u'`',  u'a', u'b', u'c', u'd', u'e', u'f', u'g',  u'h', u'i', u'j', u'k', u'l', u'm', u'n', u'o',
    u'p',  u'q', u'r', u's', u't', u'u', u'v', u'w',  u'x', u'y', u'z', u'{', u'|', u'}', u'~', u'\u2302',
    u'\u00C7', u'\u00FC', u'\u00E9', u'\u00E2', u'\u00E4', u'\u00E0', u'\u00E5', u'\u00E7',
    u'\u00EA', u'\u00EB', u'\u00E8', u'\u00EF', u'\u00EE', u'\u00EC', u'\u00C4', u'\u00C5',
    u'\u00C9', u'\u00E6', u'\u00C6', u'\u00F4', u'\u00F6', u'\u00F2', u'\u00FB', u'\u00F9',
    u'\u00FF', u'\u00D6', u'\u00DC', u'\u00A2', u'\u00A3', u'\u00A5', u'\u20A7', u'\u0192',
    u'\u00E1', u'\u00ED', u'\u00F3', u'\u00FA', u'\u00F1', u'\u00D1', u'\u00AA', u'\u00BA',
    u'\u00BF', u'\u2310', u'\u00AC', u'\u00BD', u'\u00BC', u'\u00A1', u'\u00AB', u'\u00BB',
    u'\u2591', u'\u2592', u'\u2593', u'\u2502', u'\u2524', u'\u2561', u'\u2562', u'\u2556',
    u'\u2555', u'\u2563', u'\u2551', u'\u2557', u'\u255D', u'\u255C', u'\u255B', u'\u2510',
    u'\u2514', u'\u2534', u'\u252C', u'\u251C', u'\u2500', u'\u253C', u'\u255E', u'\u255F',
    u'\u255A', u'\u2554', u'\u2569', u'\u2566', u'\u2560', u'\u2550', u'\u256C', u'\u2567',
    u'\u2568', u'\u2564', u'\u2565', u'\u2559', u'\u2558', u'\u2552', u'\u2553', u'\u256B',
    u'\u256A', u'\u2518', u'\u250C', u'\u2588', u'\u2584', u'\u258C', u'\u2590', u'\u2580',
    u'\u03B1', u'\u00DF', u'\u0393', u'\u03C0', u'\u03A3', u'\u03C3', u'\u00B5', u'\u03C4',
    u'\u03A6', u'\u0398', u'\u03A9', u'\u03B4', u'\u221E', u'\u03C6', u'\u03B5', u'\u2229',
    u'\u2261', u'\u00B1', u'\u2265', u'\u2264', u'\u2320', u'\u2321', u'\u00F7', u'\u2248',
    u'\u00B0', u'\u2219', u'\u00B7', u'\u221A', u'\u207F', u'\u00B2', u'\u25A0', u'\u00A0',
};

const std::unordered_map<char32_t, std::uint8_t>& ReverseCp437() {
    static const auto table = [] {
        std::unordered_map<char32_t, std::uint8_t> t;
        for (int b = 255; b >= 1; --b) // the lowest byte wins: ' ' is 0x20, not 0x00
            t[kCp437Glyphs[std::size_t(b)]] = std::uint8_t(b);
        t[U' '] = 0x20;
        return t;
    }();
    return table;
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// One UTF-8 character at `s[i]`, advancing i; an invalid sequence is one
// byte and answers U+FFFD.
char32_t NextUtf8(std::string_view s, std::size_t& i) {
    const auto b = std::uint8_t(s[i]);
    if (b < 0x80) {
        ++i;
        return b;
    }
    const int more = (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    if (more < 0 || i + std::size_t(more) >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    char32_t c = char32_t(b & (0x3F >> more));
    for (int k = 1; k <= more; ++k) {
        const auto t = std::uint8_t(s[i + std::size_t(k)]);
        if ((t & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        c = (c << 6) | (t & 0x3F);
    }
    i += std::size_t(more) + 1;
    return c;
}

} // namespace

bool IsKnown(int codePage) {
    return codePage == kGbk || codePage == kCp437 || codePage == kBig5;
}

const char* DisplayName(int codePage) {
    switch (codePage) {
    case kGbk: return "GBK (936)";
    case kCp437: return "CP437";
    case kBig5: return "Big5 (950)";
    default: return "?";
    }
}

bool IsLeadAt(int codePage, const std::uint8_t* row, int width, int column) {
    return codePage != kCp437 && gbk::IsLeadAt(row, width, column);
}

int CharStart(int codePage, const std::uint8_t* row, int width, int column) {
    return codePage == kCp437 ? column : gbk::CharStart(row, width, column);
}

bool IsTextControl(int b) {
    switch (b) {
    case 0x00: case 0x07: case 0x08: case 0x09: case 0x0A: case 0x0D: case 0x1A: case 0x1B:
        return true;
    default:
        return false;
    }
}

char32_t Cp437ToUnicode(std::uint8_t b) {
    return kCp437Glyphs[b];
}

int UnicodeToCp437(char32_t c) {
    if (c >= 0x20 && c < 0x7F) return int(c);
    const auto& reverse = ReverseCp437();
    const auto it = reverse.find(c);
    return it == reverse.end() ? -1 : it->second;
}

std::string ToUtf8(int codePage, std::string_view bytes) {
    if (codePage == kCp437) {
        std::string out;
        out.reserve(bytes.size() * 3);
        for (const char b : bytes)
            AppendUtf8(out, kCp437Glyphs[std::uint8_t(b)]);
        return out;
    }
    if (codePage == kBig5)
        return iconv_text::Convert("UTF-8", "CP950", bytes.data(), bytes.size(), 1,
                                   "\xEF\xBF\xBD");
    return gbk::ToUtf8(bytes);
}

std::string FromUtf8(int codePage, std::string_view utf8, std::size_t* replaced,
                     bool picturesToControls) {
    if (codePage == kCp437) {
        if (replaced) *replaced = 0;
        std::string out;
        out.reserve(utf8.size());
        for (std::size_t i = 0; i < utf8.size();) {
            const char32_t c = NextUtf8(utf8, i);
            int b = c < 0x80 ? int(c) : UnicodeToCp437(c);
            if (!picturesToControls && c >= 0x80 && b >= 0 && IsTextControl(b)) b = -1;
            if (b < 0) {
                out += '?';
                if (replaced) ++*replaced;
            } else {
                out += char(b);
            }
        }
        return out;
    }
    if (codePage == kBig5) {
        if (replaced) *replaced = 0;
        return iconv_text::Convert("CP950", "UTF-8", utf8.data(), utf8.size(), 1, "?", true,
                                   replaced);
    }
    return gbk::FromUtf8(utf8, replaced);
}

} // namespace codepage
