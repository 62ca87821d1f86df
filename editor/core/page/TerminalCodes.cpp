#include "page/TerminalCodes.h"

namespace terminal {

namespace {

unsigned Field(packed::Attr a, unsigned mask, unsigned shift) {
    return (a & mask) >> shift;
}

// The flags whose switching off needs a reset.
constexpr unsigned kFlags = packed::kBold | packed::kUnderline | packed::kBlink | packed::kReverse;

} // namespace

std::size_t WriteChange(char* out, packed::Attr prev, packed::Attr cur, bool forceReset) {
    using namespace packed;
    const bool reset = forceReset || (prev & ~cur & kFlags) != 0;
    const unsigned flags = reset ? (cur & kFlags) : (cur & ~prev & kFlags);
    std::size_t n = 0;
    auto put = [&](char c) { out[n++] = c; };
    put('\x1b');
    put('\x1b');
    put('[');
    const std::size_t intro = n;
    auto code = [&](char c) {
        put(c);
        put(';');
    };
    if (reset) code('0');
    if (flags & kBold) code('1');
    if (flags & kUnderline) code('4');
    if (flags & kBlink) code('5');
    if (flags & kReverse) code('7');
    const unsigned fg = Field(cur, kForegroundMask, kForegroundShift);
    const unsigned bg = Field(cur, kBackgroundMask, kBackgroundShift);
    if (reset ? fg != 7 : fg != Field(prev, kForegroundMask, kForegroundShift)) {
        put('3');
        code(static_cast<char>('0' + fg));
    }
    if (reset ? bg != 0 : bg != Field(prev, kBackgroundMask, kBackgroundShift)) {
        put('4');
        code(static_cast<char>('0' + bg));
    }
    if (n == intro)
        n = 0; // nothing to say
    else
        out[n - 1] = 'm';
    const unsigned font = Field(cur, kFontMask, kFontShift);
    if (font != (reset ? 1u : Field(prev, kFontMask, kFontShift))) {
        put('\x1b');
        put('\x1b');
        put('[');
        if (font != 0) put(static_cast<char>('0' + font));
        put('I');
    }
    return n;
}

void AppendChange(std::string& out, packed::Attr prev, packed::Attr cur, bool forceReset) {
    char codes[kMaxChangeBytes];
    out.append(codes, WriteChange(codes, prev, cur, forceReset));
}

} // namespace terminal
