#include "SgrRewrite.h"

#include "SgrOwnCodes.h"
#include "SgrParams.h"

namespace slim {
namespace {

// The parameter text being built; every number it holds has one or two digits.
class Params {
  public:
    bool empty() const { return n_ == 0; }
    bool StartsWithZero() const { return n_ > 0 && p_[0] == '0'; }
    void Add(int v) {
        if (v >= 10) p_[n_++] = static_cast<char>('0' + v / 10);
        p_[n_++] = static_cast<char>('0' + v % 10);
        p_[n_++] = ';';
    }
    void AddZeroOne() {
        Add(0);
        Add(1);
    }
    // ESC "[" P, with the last ";" made the final "m".
    std::size_t WriteSequence(char* out) const {
        if (n_ == 0) return 0;
        out[0] = kEsc;
        out[1] = '[';
        for (int i = 0; i < n_; ++i)
            out[2 + i] = p_[i];
        out[1 + n_] = 'm';
        return static_cast<std::size_t>(n_) + 2;
    }

  private:
    char p_[kMaxSgrReplacement];
    int n_ = 0;
};

} // namespace

std::size_t RewriteSequence(std::string_view own, bool following, bool nothingPainted, SgrState& s,
                            SgrCarry& carry, char* out, const char* limit, SgrCodeCache* codes) {
    SgrCarry incoming = carry;
    carry.count = 0;
    if (incoming.count == 0 && own.empty()) return 0;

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
    for (int k = incoming.count - 1; k >= 0; --k) {
        reader.Feed(incoming.numbers[k]);
        apply(incoming.numbers[k], true);
    }
    SgrSetFlags set{setFg, setBg, setBlink, setUnderline};
    if (ApplyPlainOwnCodes(own, limit, s, set, zeroOrOne, codes)) {
        setFg = set.fg;
        setBg = set.bg;
        setBlink = set.blink;
        setUnderline = set.underline;
    } else {
        reader.Read(own, [&](long v) { apply(v, false); });
    }

    Params P;
    bool fgDone = false, bgDone = false;
    bool resetDeferred = false;
    // A reset is a 0 or 1 leaving intensity 0; a P that starts with "0" resets
    // the terminal too, so underline, blink and colours have to be written again.
    // Once the reset itself is handed on, it no longer counts in this sequence.
    auto reset = [&] {
        if (resetDeferred) return false;
        return (zeroOrOne && s.intensity == 0) || P.StartsWithZero();
    };

    // Intensity step.
    if (!(s.intensity == I0 && s.blink == K0 && s.underline == U0)) {
        const bool blinkOff = K0 && !s.blink, underlineOff = U0 && !s.underline;
        if ((blinkOff || underlineOff) && s.intensity == 1) {
            P.AddZeroOne();
            F0 = 37;
            B0 = 40;
            if (!setFg) s.fg = 37;
            if (!setBg) s.bg = 40;
        } else if (following && s.bg == B0 && !setBlink && !setUnderline &&
                   !(underlineOff && !nothingPainted)) {
            // Underline going off is handed on only when no cell is painted in
            // between: blanks there would keep it.
            const bool wasReset = reset();
            if (wasReset) {
                s.blink = K0;
                s.underline = U0;
                if (!setFg) s.fg = F0;
                if (!setBg) s.bg = B0;
            }
            carry.Push(s.intensity);
            resetDeferred = wasReset;
            s.intensity = I0;
            if (setFg) {
                carry.Push(s.fg);
                s.fg = F0;
                fgDone = true;
            }
            if (setBg) {
                carry.Push(s.bg);
                s.bg = B0;
                bgDone = true;
            }
        } else if (s.intensity == 1) {
            P.Add(1);
        } else {
            P.Add(0);
            if (!setFg && s.fg != 37) {
                P.Add(s.fg);
                fgDone = true;
            }
            if (!setBg && s.bg != 40) {
                P.Add(s.bg);
                bgDone = true;
            }
        }
    }
    if (s.underline && (!U0 || reset())) P.Add(4);
    if (s.blink && (!K0 || reset())) P.Add(5);
    if (!fgDone && (s.fg != F0 || (reset() && s.fg != 37))) {
        if (following) {
            carry.Push(s.fg);
            s.fg = P.StartsWithZero() ? 37 : F0;
        } else {
            P.Add(s.fg);
        }
    }
    if (!bgDone && (s.bg != B0 || (reset() && s.bg != 40))) P.Add(s.bg);
    return P.WriteSequence(out);
}

} // namespace slim
