#include "render/GbkDecode.h"

#include <cerrno>
#include <iconv.h>
#include <string>
#include <vector>

#include "codepage/CodePage.h"

namespace gbkdecode {
namespace {

// 0x81..0xFE leads times 0x40..0xFE trails.
constexpr int kLeads = 0xFE - 0x81 + 1;
constexpr int kTrails = 0xFE - 0x40 + 1;

struct Table {
    std::vector<char32_t> pairs = std::vector<char32_t>(kLeads * kTrails, 0);
    char32_t single[256] = {};

    explicit Table(const char* codePage) {
        for (int b = 0x20; b < 0x7F; ++b)
            single[b] = static_cast<char32_t>(b);
        if (std::string(codePage) == "CP936") single[0x80] = 0x20AC;
        iconv_t cd = iconv_open("UTF-32LE", codePage);
        if (cd == reinterpret_cast<iconv_t>(-1)) return;
        for (int lead = 0x81; lead <= 0xFE; ++lead)
            for (int trail = 0x40; trail <= 0xFE; ++trail) {
                char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
                unsigned char out[8] = {};
                char* src = in;
                char* dst = reinterpret_cast<char*>(out);
                std::size_t srcLeft = 2, dstLeft = sizeof out;
                iconv(cd, nullptr, nullptr, nullptr, nullptr);
                if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) == static_cast<std::size_t>(-1))
                    continue;
                if (srcLeft != 0 || sizeof out - dstLeft != 4) continue;
                pairs[(lead - 0x81) * kTrails + (trail - 0x40)] =
                    static_cast<char32_t>(out[0] | out[1] << 8 | out[2] << 16 | out[3] << 24);
            }
        iconv_close(cd);
    }
};

const Table& TheTable() {
    static const Table table("CP936");
    return table;
}

const Table& Big5Table() {
    static const Table table("CP950");
    return table;
}

char32_t Lookup(const Table& t, std::uint8_t lead, std::uint8_t trail) {
    if (lead < 0x81 || lead > 0xFE || trail < 0x40 || trail > 0xFE) return 0;
    return t.pairs[(lead - 0x81) * kTrails + (trail - 0x40)];
}

} // namespace

char32_t Single(std::uint8_t b) {
    return TheTable().single[b];
}

char32_t Pair(std::uint8_t lead, std::uint8_t trail) {
    return Lookup(TheTable(), lead, trail);
}

char32_t Single(int codePage, std::uint8_t b) {
    if (codePage == codepage::kCp437) return b < 0x20 ? 0 : codepage::Cp437ToUnicode(b);
    if (codePage == codepage::kBig5) return Big5Table().single[b];
    return Single(b);
}

char32_t Pair(int codePage, std::uint8_t lead, std::uint8_t trail) {
    if (codePage == codepage::kCp437) return 0;
    return Lookup(codePage == codepage::kBig5 ? Big5Table() : TheTable(), lead, trail);
}

} // namespace gbkdecode
