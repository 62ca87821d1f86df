// Reading the numbers of an SGR parameter text the way this program's
// optimiser and HTML converter both do: ";" separates, anything that is not a
// number repeats the value before it.
#pragma once

#include <cstddef>
#include <string_view>

namespace slim {

constexpr char kEsc = 27;

inline bool IsAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
inline bool IsBlankOrBreak(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Carries "the value read before" across calls, so numbers deferred from the
// previous sequence and the sequence's own parameters read as one list.
class SgrParamReader {
  public:
    // Calls f(value) once per parameter. A parameter that is not a number
    // repeats the previous value; with none before it, it is skipped.
    template <class F> void Read(std::string_view params, F&& f) {
        std::size_t count = 1;
        for (char c : params)
            if (c == ';') ++count;
        std::size_t i = 0;
        const std::size_t n = params.size();
        for (std::size_t k = 0; k < count; ++k) {
            while (i < n && IsSeparator(params[i]))
                ++i;
            long value = 0;
            if (ReadNumber(params, i, value)) {
                previous_ = value;
                hasPrevious_ = true;
            }
            if (hasPrevious_) f(previous_);
            while (i < n && params[i] != ' ' && params[i] != ';')
                ++i;
            if (i < n) ++i; // the blank (a ";" read as one) ends the parameter
        }
    }
    void Feed(long value) {
        previous_ = value;
        hasPrevious_ = true;
    }

  private:
    // Each ";" is read as a blank, so ";;" or "; " collapse into one gap and
    // the missing value shows up at the end of the list as a repeat.
    static bool IsSeparator(char c) { return c == ';' || IsBlankOrBreak(c); }

    // Optional sign and decimal digits. Values beyond 32 bits saturate, so a
    // huge number can never alias a real code by wrapping round.
    static bool ReadNumber(std::string_view s, std::size_t& i, long& value) {
        std::size_t j = i;
        bool negative = false;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) negative = s[j++] == '-';
        if (j >= s.size() || s[j] < '0' || s[j] > '9') return false;
        long long v = 0;
        while (j < s.size() && s[j] >= '0' && s[j] <= '9') {
            if (v < 2147483648LL) v = v * 10 + (s[j] - '0');
            ++j;
        }
        if (v > 2147483647LL) v = 2147483647LL;
        value = static_cast<long>(negative ? -v : v);
        i = j;
        return true;
    }

    long previous_ = 0;
    bool hasPrevious_ = false;
};

} // namespace slim
