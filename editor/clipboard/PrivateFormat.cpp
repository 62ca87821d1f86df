#include "clipboard/PrivateFormat.h"

#include <cstdint>

namespace clipformat {
namespace {

constexpr std::size_t kHeader = 8;
constexpr std::size_t kRecord = 32;

void PutInt(std::string& out, std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<char>((u >> shift) & 0xFF));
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
    out.reserve(kHeader + n * (kRecord + 1));
    PutInt(out, block.widthMinus1);
    PutInt(out, block.heightMinus1);
    for (const CellAttr& a : block.attrs) {
        for (std::int32_t v : {a.blink, a.underline, a.reverse, a.bold, a.background, a.foreground,
                               a.font, a.inverted})
            PutInt(out, v);
    }
    out.append(reinterpret_cast<const char*>(block.bytes.data()), block.bytes.size());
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
