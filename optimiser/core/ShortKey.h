// A parameter text of up to 16 bytes as two words, for the small caches that
// remember what a sequence's parameters do: a board picture uses a few dozen
// distinct parameter texts millions of times.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace slim {

struct ShortKey {
    std::uint64_t lo = 0, hi = 0;
    std::uint32_t length = 0;

    bool operator==(const ShortKey& o) const {
        return lo == o.lo && hi == o.hi && length == o.length;
    }
    // A slot among 2^bits: the top bits of a multiplication, which depend on
    // every byte of the text (the low bits would see only its first bytes).
    std::size_t Slot(unsigned bits) const {
        std::uint64_t h = lo ^ (hi * 0xC2B2AE3D27D4EB4Full) ^ (std::uint64_t(length) << 59);
        h *= 0x9E3779B97F4A7C15ull;
        h ^= h >> 31;
        h *= 0xBF58476D1CE4E5B9ull;
        return static_cast<std::size_t>(h >> (64 - bits));
    }
};

constexpr std::size_t kShortKeyMax = 16;

// False when the text is too long to be a key. `limit` is the end of the
// readable bytes around the text: with 16 of them the key is read in two
// loads and masked, which beats a copy of varying length.
inline bool MakeShortKey(std::string_view s, const char* limit, ShortKey& k) {
    if (s.size() > kShortKeyMax) return false;
    k.length = static_cast<std::uint32_t>(s.size());
    if (limit - s.data() >= 16) {
        std::uint64_t w[2];
        std::memcpy(w, s.data(), 16);
        const std::size_t n = s.size();
        k.lo = n >= 8 ? w[0] : (n == 0 ? 0 : w[0] & (~0ull >> (64 - 8 * n)));
        k.hi = n <= 8 ? 0 : (n == 16 ? w[1] : w[1] & (~0ull >> (64 - 8 * (n - 8))));
    } else {
        unsigned char b[16] = {};
        std::memcpy(b, s.data(), s.size());
        std::memcpy(&k.lo, b, 8);
        std::memcpy(&k.hi, b + 8, 8);
    }
    return true;
}

} // namespace slim
