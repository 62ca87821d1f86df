#include "clipboard/PrivateFormat.h"

#include <cstdint>
#include <cstring>

namespace clipformat {
namespace {

constexpr std::size_t kHeader = 8;
constexpr std::size_t kRecord = 32;

// Byte by byte, so the layout is little-endian on any host; compilers make
// this one store.
char* PutInt(char* p, std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    p[0] = static_cast<char>(u & 0xFF);
    p[1] = static_cast<char>((u >> 8) & 0xFF);
    p[2] = static_cast<char>((u >> 16) & 0xFF);
    p[3] = static_cast<char>((u >> 24) & 0xFF);
    return p + 4;
}

std::int32_t GetInt(std::string_view data, std::size_t at) {
    std::uint32_t u = 0;
    for (int k = 3; k >= 0; --k)
        u = (u << 8) | static_cast<std::uint8_t>(data[at + k]);
    return static_cast<std::int32_t>(u);
}

} // namespace

std::string EncodePrivate(const CClipBlock& block) {
    std::string out;
    if (block.IsEmpty()) return out;
    const std::size_t n = block.attrs.size();
    // Sized once and filled in place: the output of a whole page is ~1 GB at most.
    out.resize(kHeader + n * kRecord + block.bytes.size());
    char* p = PutInt(out.data(), block.widthMinus1);
    p = PutInt(p, block.heightMinus1);
    for (const CellAttr& a : block.attrs) {
        p = PutInt(p, a.blink);
        p = PutInt(p, a.underline);
        p = PutInt(p, a.reverse);
        p = PutInt(p, a.bold);
        p = PutInt(p, a.background);
        p = PutInt(p, a.foreground);
        p = PutInt(p, a.font);
        p = PutInt(p, a.inverted);
    }
    if (!block.bytes.empty()) std::memcpy(p, block.bytes.data(), block.bytes.size());
    return out;
}

std::optional<CClipBlock> DecodePrivate(std::string_view data) {
    if (data.size() < kHeader) return std::nullopt;
    const std::int32_t wm1 = GetInt(data, 0);
    const std::int32_t hm1 = GetInt(data, 4);
    if (wm1 < 0 || hm1 < 0) return std::nullopt;
    const long long cells = (static_cast<long long>(wm1) + 1) * (static_cast<long long>(hm1) + 1);
    if (cells > kMaxCells) return std::nullopt;
    const auto n = static_cast<std::size_t>(cells);
    if (data.size() != kHeader + n * (kRecord + 1)) return std::nullopt;

    CClipBlock block;
    block.widthMinus1 = wm1;
    block.heightMinus1 = hm1;
    block.attrs.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t at = kHeader + i * kRecord;
        CellAttr a;
        a.blink = GetInt(data, at);
        a.underline = GetInt(data, at + 4);
        a.reverse = GetInt(data, at + 8);
        a.bold = GetInt(data, at + 12);
        a.background = GetInt(data, at + 16);
        a.foreground = GetInt(data, at + 20);
        a.font = GetInt(data, at + 24);
        a.inverted = GetInt(data, at + 28);
        block.attrs[i] = a.Clamped();
    }
    const std::size_t text = kHeader + n * kRecord;
    block.bytes.assign(reinterpret_cast<const std::uint8_t*>(data.data()) + text,
                       reinterpret_cast<const std::uint8_t*>(data.data()) + text + n);
    // A zero byte would end a row's text early wherever rows are read as strings.
    for (std::uint8_t& b : block.bytes)
        if (b == 0) b = ' ';
    return block;
}

} // namespace clipformat
