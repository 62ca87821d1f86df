#include "EscapeOptimiser.h"

#include "SgrParams.h"

#include <cstring>

namespace slim {
namespace {

// The letter that ends a control sequence. Many ESC "[" in a row that share one
// far-away letter would make a fresh search each time quadratic, so the last
// answer is reused while the search start stays inside the span it covered.
class LetterFinder {
  public:
    explicit LetterFinder(std::string_view text) : text_(text) {}
    std::size_t From(std::size_t from) {
        if (!(valid_ && from >= start_ && from <= found_)) {
            std::size_t i = from;
            while (i < text_.size() && !IsAsciiLetter(text_[i]))
                ++i;
            start_ = from;
            found_ = i;
            valid_ = true;
        }
        return found_ < text_.size() ? found_ : std::string_view::npos;
    }

  private:
    std::string_view text_;
    std::size_t start_ = 0, found_ = 0;
    bool valid_ = false;
};

bool FollowingSgrAt(std::string_view text, std::size_t from, LetterFinder& letters) {
    std::size_t j = from;
    while (j < text.size() && IsBlankOrBreak(text[j]))
        ++j;
    if (!(j + 2 < text.size() && text[j] == kEsc && text[j + 1] == '[')) return false;
    std::size_t letter = letters.From(j + 2);
    return letter != std::string_view::npos && text[letter] == 'm';
}

void AppendNumber(std::string& out, int v) {
    out += std::to_string(v);
}

// Algorithm of one sequence; `following` says whether deferring is possible.
std::string Rewrite(std::string_view own, bool following, SgrState& s, SgrDeferral& carry) {
    SgrDeferral incoming;
    incoming.numbers.swap(carry.numbers);
    if (incoming.empty() && own.empty()) return {};

    const int I0 = s.intensity;
    const bool K0 = s.blink, U0 = s.underline;
    int F0 = s.fg, B0 = s.bg;
    bool setFg = false, setBg = false, setBlink = false, setUnderline = false;
    bool zeroOrOne = false;

    auto apply = [&](long v, bool deferred) {
        switch (v) {
        case 0:
            s.intensity = 0;
            zeroOrOne = true;
            if (deferred) {
                // A deferred 0 follows the colours deferred with it; they were
                // chosen after that reset and must survive it.
                if (!setFg) s.fg = 37;
                if (!setBg) s.bg = 40;
                if (!setUnderline) s.underline = false;
                if (!setBlink) s.blink = false;
            } else {
                // The sequence's own 0 resets everything before it, deferred
                // colours included, as a terminal does.
                s.fg = 37;
                s.bg = 40;
                s.underline = false;
                s.blink = false;
                setFg = setBg = setUnderline = setBlink = false;
            }
            break;
        case 1:
            s.intensity = 1;
            zeroOrOne = true;
            break;
        case 4:
            s.underline = true;
            setUnderline = true;
            break;
        case 5:
            s.blink = true;
            setBlink = true;
            break;
        default:
            if (v >= 30 && v <= 37) {
                s.fg = static_cast<int>(v);
                setFg = true;
            } else if (v >= 40 && v <= 47) {
                s.bg = static_cast<int>(v);
                setBg = true;
            }
            break; // every other code is dropped from the output
        }
    };

    SgrParamReader reader;
    // Deferred numbers were inserted last-first in front of the own parameters.
    for (auto it = incoming.numbers.rbegin(); it != incoming.numbers.rend(); ++it) {
        reader.Feed(*it);
        apply(*it, true);
    }
    reader.Read(own, [&](long v) { apply(v, false); });

    std::string P;
    bool fgDone = false, bgDone = false;
    bool resetDeferred = false;
    // A reset is a 0 or 1 leaving intensity 0; a P that starts with "0" resets
    // the terminal too, so underline, blink and colours have to be written again.
    // Once the reset itself is handed on, it no longer counts in this sequence.
    auto reset = [&] {
        if (resetDeferred) return false;
        return (zeroOrOne && s.intensity == 0) || (!P.empty() && P[0] == '0');
    };
    auto defer = [&](int v) { carry.numbers.push_back(v); };

    // Intensity step.
    if (!(s.intensity == I0 && s.blink == K0 && s.underline == U0)) {
        const bool blinkOff = K0 && !s.blink, underlineOff = U0 && !s.underline;
        if ((blinkOff || underlineOff) && s.intensity == 1) {
            P = "0;1;";
            F0 = 37;
            B0 = 40;
            if (!setFg) s.fg = 37;
            if (!setBg) s.bg = 40;
        } else if (following && s.bg == B0 && !setBlink && !setUnderline && !underlineOff) {
            // Not when underline goes off: the blanks in between would keep it.
            const bool wasReset = reset();
            if (wasReset) {
                s.blink = K0;
                s.underline = U0;
                if (!setFg) s.fg = F0;
                if (!setBg) s.bg = B0;
            }
            defer(s.intensity);
            resetDeferred = wasReset;
            s.intensity = I0;
            if (setFg) {
                defer(s.fg);
                s.fg = F0;
                fgDone = true;
            }
            if (setBg) {
                defer(s.bg);
                s.bg = B0;
                bgDone = true;
            }
        } else if (s.intensity == 1) {
            P = "1;";
        } else {
            P = "0;";
            if (!setFg && s.fg != 37) {
                AppendNumber(P, s.fg);
                P += ';';
                fgDone = true;
            }
            if (!setBg && s.bg != 40) {
                AppendNumber(P, s.bg);
                P += ';';
                bgDone = true;
            }
        }
    }
    if (s.underline && (!U0 || reset())) P += "4;";
    if (s.blink && (!K0 || reset())) P += "5;";
    if (!fgDone && (s.fg != F0 || (reset() && s.fg != 37))) {
        if (following) {
            defer(s.fg);
            s.fg = (!P.empty() && P[0] == '0') ? 37 : F0;
        } else {
            AppendNumber(P, s.fg);
            P += ';';
        }
    }
    if (!bgDone && (s.bg != B0 || (reset() && s.bg != 40))) {
        AppendNumber(P, s.bg);
        P += ';';
    }
    if (P.empty()) return {};
    P.back() = 'm';
    std::string out;
    out.reserve(P.size() + 2);
    out += kEsc;
    out += '[';
    out += P;
    return out;
}

// Steps 1 and 2 of a pass: the leading reset that lets the first blank run be
// trimmed, and ESC[m spelt out so that it reads as a full reset.
std::string PrepareForPass(std::string_view text) {
    static const char kLead[] = "\x1b[1;37;40m";
    static const char kFullReset[] = "\x1b[0;37;40m";
    std::string work;
    work.reserve(text.size() + text.size() / 8 + sizeof kLead);
    work += kLead;
    std::size_t i = 0;
    while (i < text.size()) {
        const char* hit =
            static_cast<const char*>(std::memchr(text.data() + i, kEsc, text.size() - i));
        std::size_t e = hit ? static_cast<std::size_t>(hit - text.data()) : text.size();
        work.append(text.data() + i, e - i);
        if (e == text.size()) break;
        if (e + 2 < text.size() && text[e + 1] == '[' && text[e + 2] == 'm') {
            work += kFullReset;
            i = e + 3;
        } else {
            work += kEsc;
            i = e + 1;
        }
    }
    return work;
}

std::size_t FindEscBracket(std::string_view t, std::size_t from) {
    while (from < t.size()) {
        const char* hit =
            static_cast<const char*>(std::memchr(t.data() + from, kEsc, t.size() - from));
        if (!hit) return std::string_view::npos;
        std::size_t e = static_cast<std::size_t>(hit - t.data());
        if (e + 1 < t.size() && t[e + 1] == '[') return e;
        from = e + 1;
    }
    return std::string_view::npos;
}

} // namespace

std::string SgrDeferral::AsParameterText() const {
    std::string s;
    for (auto it = numbers.rbegin(); it != numbers.rend(); ++it) {
        s += std::to_string(*it);
        s += ';';
    }
    return s;
}

bool FollowingSgrExists(std::string_view text, std::size_t from) {
    LetterFinder letters(text);
    return FollowingSgrAt(text, from, letters);
}

std::string RewriteSgr(std::string_view text, std::size_t paramsPos, std::size_t mPos,
                       SgrState& state, SgrDeferral& carry) {
    return Rewrite(text.substr(paramsPos, mPos - paramsPos), FollowingSgrExists(text, mPos + 1),
                   state, carry);
}

std::string OptimisePass(std::string_view text) {
    const std::string work = PrepareForPass(text);
    const std::string_view w(work);
    std::string out;
    out.reserve(w.size());
    LetterFinder letters(w);
    SgrState state;
    SgrDeferral carry;
    std::size_t p = 0;
    while (p < w.size()) {
        const std::size_t esc = FindEscBracket(w, p);
        if (esc == std::string_view::npos) break;
        const std::size_t letter = letters.From(esc + 2);
        if (letter == std::string_view::npos) break;
        if (w[letter] != 'm') {
            out.append(w.data() + p, esc + 1 - p);
            p = esc + 1;
            continue;
        }
        out.append(w.data() + p, esc - p);
        const bool following = FollowingSgrAt(w, letter + 1, letters);
        out += Rewrite(w.substr(esc + 2, letter - esc - 2), following, state, carry);
        p = letter + 1;
        if (state.bg == 40) {
            // Only the first blank run after the sequence is looked at.
            std::size_t q = p;
            while (q < w.size() && w[q] != ' ' && w[q] != kEsc)
                ++q;
            if (q < w.size() && w[q] == ' ') {
                std::size_t r = q;
                while (r < w.size() && w[r] == ' ')
                    ++r;
                out.append(w.data() + p, q - p);
                p = (r < w.size() && (w[r] == '\r' || w[r] == '\n')) ? r : q;
            }
        }
    }
    if (p < w.size()) out.append(w.data() + p, w.size() - p);
    if (state.bg == 40) {
        std::size_t n = out.size();
        while (n > 0 && (out[n - 1] == ' ' || out[n - 1] == '\r' || out[n - 1] == '\n'))
            --n;
        out.resize(n);
    }
    return out;
}

OptimiseStats OptimiseText(std::string& text) {
    OptimiseStats stats;
    stats.lengthBefore = text.size();
    if (text.empty()) return stats;
    std::string current = CollapseEscapes(text);
    for (;;) {
        std::string next = OptimisePass(current);
        ++stats.passes;
        const bool shorter = next.size() < current.size();
        current.swap(next);
        if (!shorter) break;
    }
    text = DoubleEscapes(current);
    stats.lengthAfter = text.size();
    return stats;
}

std::string CollapseEscapes(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        out += text[i];
        if (text[i] == kEsc && i + 1 < text.size() && text[i + 1] == kEsc) ++i;
    }
    return out;
}

std::string DoubleEscapes(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (char c : text) {
        out += c;
        if (c == kEsc) out += kEsc;
    }
    return out;
}

} // namespace slim
