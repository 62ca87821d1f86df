#include "number/StrictInt.h"

#include <limits>

namespace number {

std::optional<long long> ParseStrictInt(std::string_view text) {
    std::size_t i = 0;
    bool negative = false;
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        negative = text[0] == '-';
        i = 1;
    }
    if (i == text.size()) return std::nullopt;
    // Accumulated as a negative number, whose range is one larger, so that
    // the smallest long long parses too.
    constexpr long long kMin = std::numeric_limits<long long>::min();
    long long v = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return std::nullopt;
        const int digit = c - '0';
        if (v < (kMin + digit) / 10) return std::nullopt;
        v = v * 10 - digit;
    }
    if (!negative) {
        if (v == kMin) return std::nullopt;
        v = -v;
    }
    return v;
}

std::optional<long long> ParseStrictInt(std::string_view text, long long lo, long long hi) {
    const std::optional<long long> v = ParseStrictInt(text);
    if (!v || *v < lo || *v > hi) return std::nullopt;
    return v;
}

} // namespace number
