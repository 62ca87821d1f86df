#include "gbk/Gbk.h"

#include <cerrno>
#include <iconv.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace gbk {

bool IsLeadAt(const std::uint8_t* row, int width, int column) {
    if (column < 0 || column >= width || !IsLeadByte(row[column])) return false;
    // The walk from column 0 always lands just after a byte below 0x81 (a
    // single-byte character or a trail byte), so the run of high bytes that
    // ends at `column` starts on a character boundary and pairs up from there.
    int runStart = column;
    while (runStart > 0 && IsLeadByte(row[runStart - 1]))
        --runStart;
    return (column - runStart) % 2 == 0;
}

int CharStart(const std::uint8_t* row, int width, int column) {
    if (column <= 0 || column >= width) return column;
    int x = 0;
    for (;;) {
        int next = x + (IsLeadByte(row[x]) ? 2 : 1);
        if (next > column) return x;
        x = next;
    }
}

namespace {

// Opening a converter loads its tables, which costs far more than a short
// conversion; each thread keeps the few it uses open for its lifetime.
struct ConverterEntry {
    std::string to, from;
    iconv_t cd;
};

struct ConverterCache {
    std::vector<ConverterEntry> open;
    ~ConverterCache() {
        for (const ConverterEntry& e : open)
            iconv_close(e.cd);
    }
};

iconv_t Converter(const char* to, const char* from) {
    thread_local ConverterCache cache;
    std::vector<ConverterEntry>& open = cache.open;
    for (const ConverterEntry& e : open)
        if (e.to == to && e.from == from) {
            iconv(e.cd, nullptr, nullptr, nullptr, nullptr); // back to the initial state
            return e.cd;
        }
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv cannot convert");
    open.push_back({to, from, cd});
    return cd;
}

// One iconv conversion. On an invalid or incomplete input sequence the
// offending unit is replaced by `replacement` (already in the target
// encoding) and conversion continues after it.
std::string Convert(const char* to, const char* from, const char* in, std::size_t inLen,
                    std::size_t unit, std::string_view replacement, bool utf8Input = false,
                    std::size_t* replaced = nullptr) {
    iconv_t cd = Converter(to, from);
    std::string out;
    out.resize(inLen * 4 + 16);
    char* src = const_cast<char*>(in);
    std::size_t srcLeft = inLen;
    std::size_t used = 0;
    while (srcLeft > 0) {
        char* dst = &out[used];
        std::size_t dstLeft = out.size() - used;
        std::size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        used = out.size() - dstLeft;
        if (r != static_cast<std::size_t>(-1)) break;
        if (errno == E2BIG) {
            out.resize(out.size() * 2);
        } else {
            // EILSEQ or EINVAL: replace one unit and carry on.
            if (out.size() - used < replacement.size()) out.resize(out.size() * 2 + 16);
            out.replace(used, replacement.size(), replacement);
            used += replacement.size();
            if (replaced) ++*replaced;
            std::size_t skip = srcLeft < unit ? srcLeft : unit;
            src += skip;
            srcLeft -= skip;
            // A UTF-8 character that CP936 lacks is replaced once, not once per byte.
            if (utf8Input)
                while (srcLeft > 0 && (static_cast<std::uint8_t>(*src) & 0xC0) == 0x80) {
                    ++src;
                    --srcLeft;
                }
        }
    }
    out.resize(used);
    return out;
}

} // namespace

std::u16string ToUtf16(std::string_view cp936) {
    static const char16_t kReplacement = u'\xFFFD';
    std::string bytes = Convert("UTF-16LE", "CP936", cp936.data(), cp936.size(), 1,
                                std::string_view(reinterpret_cast<const char*>(&kReplacement), 2));
    std::u16string out(bytes.size() / 2, u'\0');
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<char16_t>(static_cast<std::uint8_t>(bytes[2 * i]) |
                                       (static_cast<std::uint8_t>(bytes[2 * i + 1]) << 8));
    return out;
}

std::string FromUtf16(std::u16string_view utf16) {
    std::string bytes(utf16.size() * 2, '\0');
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        bytes[2 * i] = static_cast<char>(utf16[i] & 0xFF);
        bytes[2 * i + 1] = static_cast<char>(utf16[i] >> 8);
    }
    return Convert("CP936", "UTF-16LE", bytes.data(), bytes.size(), 2, "?");
}

std::string ToUtf8(std::string_view cp936) {
    return Convert("UTF-8", "CP936", cp936.data(), cp936.size(), 1, "\xEF\xBF\xBD");
}

std::string FromUtf8(std::string_view utf8, std::size_t* replaced) {
    if (replaced) *replaced = 0;
    return Convert("CP936", "UTF-8", utf8.data(), utf8.size(), 1, "?", true, replaced);
}

} // namespace gbk
