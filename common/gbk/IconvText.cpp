#include "gbk/IconvText.h"

#include <cerrno>
#include <cstdint>
#include <iconv.h>
#include <stdexcept>
#include <vector>

namespace iconv_text {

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

} // namespace

std::string Convert(const char* to, const char* from, const char* in, std::size_t inLen,
                    std::size_t unit, std::string_view replacement, bool utf8Input,
                    std::size_t* replaced) {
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


} // namespace iconv_text
