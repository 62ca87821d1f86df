// The codes of an SGR parameter text (digits, ";" and ":") one at a time, as
// terminals read them; the editor's reader and the optimiser both walk them
// through here, so they agree on where each code ends.
//
// Extended colours (38 or 48 with "5;N" or "2;R;G;B", or the same after ":")
// are one code each, mapped to the nearest of the sixteen terminal colours:
// a 256-colour index by its xterm RGB value (0-15 are the sixteen
// themselves), then the colour with the smallest squared RGB distance to the
// VGA values of the sixteen (black 0,0,0, red 170,0,0 ... white 255,255,255),
// the first of equals winning.
#pragma once

#include <cstddef>
#include <cstdint>

namespace sgr {

inline unsigned NearestOfSixteen(unsigned r, unsigned g, unsigned b) {
    static constexpr unsigned char kSixteen[16][3] = {
        {0, 0, 0},     {170, 0, 0},    {0, 170, 0},    {170, 85, 0},
        {0, 0, 170},   {170, 0, 170},  {0, 170, 170},  {170, 170, 170},
        {85, 85, 85},  {255, 85, 85},  {85, 255, 85},  {255, 255, 85},
        {85, 85, 255}, {255, 85, 255}, {85, 255, 255}, {255, 255, 255}};
    unsigned best = 0;
    long bestDistance = -1;
    for (unsigned k = 0; k < 16; ++k) {
        const long dr = long(r) - kSixteen[k][0];
        const long dg = long(g) - kSixteen[k][1];
        const long db = long(b) - kSixteen[k][2];
        const long d = dr * dr + dg * dg + db * db;
        if (bestDistance < 0 || d < bestDistance) {
            bestDistance = d;
            best = k;
        }
    }
    return best;
}

inline unsigned NearestOfSixteen(unsigned index) {
    if (index < 16) return index;
    if (index < 232) {
        static constexpr unsigned char kLevel[6] = {0, 95, 135, 175, 215, 255};
        const unsigned c = index - 16;
        return NearestOfSixteen(kLevel[c / 36], kLevel[c / 6 % 6], kLevel[c % 6]);
    }
    const unsigned grey = 8 + 10 * (index - 232);
    return NearestOfSixteen(grey, grey, grey);
}

// The numbers of a parameter text: each ends at ";", ":" (a sub-number
// follows) or the end; an empty one is absent.
class Numbers {
  public:
    Numbers(const std::uint8_t* p, std::size_t from, std::size_t to) : p_(p), at_(from), end_(to) {}
    bool AtEnd() const { return at_ >= end_; }
    struct Number {
        unsigned value = 0;
        bool present = false;
        bool subFollows = false;
    };
    Number Next() {
        Number v;
        while (at_ < end_ && p_[at_] >= '0' && p_[at_] <= '9') {
            v.value = v.value * 10 + unsigned(p_[at_] - '0');
            if (v.value > 100000) v.value = 100000; // no code means that much; never overflows
            v.present = true;
            ++at_;
        }
        if (at_ < end_) {
            v.subFollows = p_[at_] == ':';
            ++at_;
        }
        return v;
    }
    // Past the remaining sub-numbers of a piece whose number ended at ":".
    void SkipSubs() {
        bool more = true;
        while (more && !AtEnd())
            more = Next().subFollows;
    }

  private:
    const std::uint8_t* p_;
    std::size_t at_, end_;
};

// The colour after a 38 or 48 as one of the sixteen, or -1 when it names
// none (incomplete, or out of range), which terminals drop too. The ";" form
// takes the numbers its kind needs; the ":" form the piece's sub-numbers,
// where "2" may be followed by a colour-space number before R, G and B.
inline int ExtendedColour(Numbers& numbers, bool colonForm) {
    unsigned v[5] = {};
    bool present[5] = {};
    int count = 0;
    bool more = true;
    while (more && count < 5 && !numbers.AtEnd()) {
        const Numbers::Number x = numbers.Next();
        v[count] = x.value;
        present[count] = x.present;
        ++count;
        if (colonForm) {
            more = x.subFollows;
        } else {
            const int need = !present[0] ? 1 : v[0] == 5 ? 2 : v[0] == 2 ? 4 : 1;
            more = count < need;
        }
    }
    if (colonForm && more) numbers.SkipSubs();
    if (count == 0 || !present[0]) return -1;
    if (v[0] == 5) return count >= 2 && present[1] && v[1] < 256 ? int(NearestOfSixteen(v[1])) : -1;
    if (v[0] != 2) return -1;
    const int first = (colonForm && count == 5) ? 2 : 1; // past the colour space
    if (count - first < 3) return -1;
    for (int k = first; k < first + 3; ++k)
        if (!present[k] || v[k] > 255) return -1;
    return int(NearestOfSixteen(v[first], v[first + 1], v[first + 2]));
}

// Calls code(n) for each plain code in order, and extended(isBackground,
// colour 0-15) for each extended colour that names one. Empty pieces and
// codes with sub-numbers other than 38 and 48 (underline styles and such)
// call nothing.
template <typename Code, typename Extended>
void Walk(const std::uint8_t* p, std::size_t from, std::size_t to, Code&& code,
          Extended&& extended) {
    Numbers numbers(p, from, to);
    while (!numbers.AtEnd()) {
        const Numbers::Number x = numbers.Next();
        if (x.present && (x.value == 38 || x.value == 48)) {
            const int colour = ExtendedColour(numbers, x.subFollows);
            if (colour >= 0) extended(x.value == 48, static_cast<unsigned>(colour));
            continue;
        }
        if (x.subFollows) {
            numbers.SkipSubs();
            continue;
        }
        if (x.present) code(x.value);
    }
}

// Whether a parameter text holds only digits, ";" and ":", the bytes of an
// SGR sequence (anything else makes it private or malformed: not SGR).
inline bool IsSgrText(const std::uint8_t* p, std::size_t from, std::size_t to) {
    for (std::size_t k = from; k < to; ++k)
        if (!((p[k] >= '0' && p[k] <= '9') || p[k] == ';' || p[k] == ':')) return false;
    return true;
}

} // namespace sgr
