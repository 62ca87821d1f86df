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
    // A slot among 2^bits: the top bits of products, which depend on every
    // byte of the text (the low bits would see only its first bytes). The
    // two products are independent, so the hash costs about one. The length
    // is left out: the bytes past it are zero, so only texts that differ in
    // trailing NUL bytes share a hash, and the key's comparison tells them
    // apart.
    std::size_t Slot(unsigned bits) const {
        const std::uint64_t h = (lo * 0x9E3779B97F4A7C15ull) ^ (hi * 0xC2B2AE3D27D4EB4Full);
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
        // Which bytes of each word belong to the text, by its length.
        static constexpr struct Masks {
            std::uint64_t lo[17], hi[17];
            constexpr Masks() : lo(), hi() {
                for (int n = 0; n <= 16; ++n) {
                    const int a = n < 8 ? n : 8, b = n < 8 ? 0 : n - 8;
                    lo[n] = a == 8 ? ~0ull : (1ull << (8 * a)) - 1;
                    hi[n] = b == 8 ? ~0ull : (1ull << (8 * b)) - 1;
                }
            }
        } kMasks;
        std::uint64_t w[2];
        std::memcpy(w, s.data(), 16);
        k.lo = w[0] & kMasks.lo[s.size()];
        k.hi = w[1] & kMasks.hi[s.size()];
    } else {
        unsigned char b[16] = {};
        std::memcpy(b, s.data(), s.size());
        std::memcpy(&k.lo, b, 8);
        std::memcpy(&k.hi, b + 8, 8);
    }
    return true;
}

} // namespace slim
