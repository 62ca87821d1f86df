// The writer keeps `prev`, the state it assumes the terminal is in, and emits
// a code only where a cell's look differs from it, comparing field by field.
#include "page/AnsiWriter.h"

#include <algorithm>
#include <cstring>

#include "gbk/Gbk.h"
#include "page/AnsiPage.h"
#include "page/PackedAttr.h"

namespace {

unsigned EffectiveBackground(packed::Attr a) {
    return (a & packed::kReverse) ? (a & packed::kForegroundMask) >> packed::kForegroundShift
                                  : (a & packed::kBackgroundMask) >> packed::kBackgroundShift;
}

// A reversed cell written as a plain one: colours exchanged, no bold.
packed::Attr ConvertReverse(packed::Attr a) {
    unsigned fg = (a & packed::kForegroundMask) >> packed::kForegroundShift;
    unsigned bg = (a & packed::kBackgroundMask) >> packed::kBackgroundShift;
    a &= ~(packed::kReverse | packed::kBold);
    return packed::WithBackground(packed::WithForeground(a, bg), fg);
}

unsigned Foreground(packed::Attr a) {
    return (a & packed::kForegroundMask) >> packed::kForegroundShift;
}
unsigned Background(packed::Attr a) {
    return (a & packed::kBackgroundMask) >> packed::kBackgroundShift;
}
unsigned Font(packed::Attr a) {
    return (a & packed::kFontMask) >> packed::kFontShift;
}

// The flags whose switching off needs a reset.
constexpr unsigned kFlags = packed::kBold | packed::kUnderline | packed::kBlink | packed::kReverse;

// True when some field of `cur` equals the default while `carried` differs:
// codes written against the default would not restate it.
bool NeedsReset(packed::Attr carried, packed::Attr cur, packed::Attr reset) {
    static const unsigned kFields[] = {
        packed::kForegroundMask, packed::kBackgroundMask, packed::kBold,    packed::kBlink,
        packed::kUnderline,      packed::kReverse,        packed::kFontMask};
    for (unsigned field : kFields)
        if (((cur ^ reset) & field) == 0 && ((carried ^ reset) & field) != 0) return true;
    return false;
}

// The growing output of one call. Appends are mostly a few bytes (a run of
// text between two codes, one sequence), so short copies are done inline.
class OutputBuffer {
  public:
    void Reserve(std::size_t n) { buf_.resize(n); }
    void Append(const char* p, std::size_t n) {
        if (size_ + n > buf_.size()) buf_.resize(std::max(buf_.size() * 2, size_ + n + 256));
        char* dst = &buf_[size_];
        if (n <= 16)
            for (std::size_t k = 0; k < n; ++k)
                dst[k] = p[k];
        else
            std::memcpy(dst, p, n);
        size_ += n;
    }
    void Append(const std::uint8_t* p, std::size_t n) {
        Append(reinterpret_cast<const char*>(p), n);
    }
    void Append(const char* literal) { Append(literal, std::strlen(literal)); }
    std::size_t Size() const { return size_; }
    void Truncate(std::size_t n) { size_ = std::min(size_, n); }
    std::string Take() {
        buf_.resize(size_);
        return std::move(buf_);
    }

  private:
    std::string buf_;
    std::size_t size_ = 0;
};

// Codes are built in a small buffer: at most "0;1;4;5;7;3x;4x;" and the introducer.
class CodeBuffer {
  public:
    void Add(const char* code) {
        while (*code)
            buf_[len_++] = *code++;
    }
    void AddColour(int base, int index) { // "3n;" or "4n;"
        buf_[len_++] = static_cast<char>('0' + base / 10);
        buf_[len_++] = static_cast<char>('0' + index);
        buf_[len_++] = ';';
    }
    bool Empty() const { return len_ == kIntro; }
    // ESC ESC [ codes, with the last ";" turned into "m".
    void AppendTo(OutputBuffer& out) {
        buf_[len_ - 1] = 'm';
        out.Append(buf_, len_);
    }

  private:
    static constexpr int kIntro = 3;
    char buf_[32] = {'\x1b', '\x1b', '['};
    int len_ = kIntro;
};

// Edge repair of one row: where the rectangle cuts a double-byte character.
void RepairEdges(const std::uint8_t* row, int width, int& start, int& end, bool& leadingSpace) {
    leadingSpace = start > 0 && gbk::IsLeadAt(row, width, start - 1); // written as a space
    if (gbk::IsLeadAt(row, width, end)) --end;                        // left out
    if (leadingSpace) ++start;
}

// The SGR (and font) sequences that move the terminal from `prev` to `cur`.
void AppendChange(OutputBuffer& out, packed::Attr& prev, packed::Attr cur, bool firstCodeOfRow,
                  bool forceReset, const AnsiOutputOptions& options) {
    using namespace packed;
    // Explicit brightness: pretend the terminal has the opposite, so the
    // first code of a row says either "1;" or a reset.
    if (options.outputLightEsc && firstCodeOfRow)
        prev = static_cast<packed::Attr>((prev & ~kBold) | (~cur & kBold));
    const bool reset = forceReset || (prev & ~cur & kFlags) != 0;
    const unsigned flags = reset ? (cur & kFlags) : (cur & ~prev & kFlags);
    CodeBuffer codes;
    if (reset) codes.Add("0;");
    if (flags & kBold) codes.Add("1;");
    if (flags & kUnderline) codes.Add("4;");
    if (flags & kBlink) codes.Add("5;");
    if (flags & kReverse) codes.Add("7;");
    const unsigned fg = Foreground(cur), bg = Background(cur);
    if (reset ? fg != 7 : fg != Foreground(prev)) codes.AddColour(30, static_cast<int>(fg));
    if (reset ? bg != 0 : bg != Background(prev)) codes.AddColour(40, static_cast<int>(bg));
    if (!codes.Empty()) codes.AppendTo(out);
    // A reset brings the reader's font back to 1, so after one the font must be
    // stated again unless it is 1.
    const unsigned font = Font(cur);
    if (font != (reset ? 1u : Font(prev))) {
        const char code[5] = {'\x1b', '\x1b', '[', static_cast<char>('0' + font), 'I'};
        if (font != 0)
            out.Append(code, 5);
        else
            out.Append("\x1b\x1b[I", 4);
    }
}

} // namespace

std::string WriteAnsi(const CAnsiPage& page, int left, int top, int right, int bottom, bool padRows,
                      const AnsiOutputOptions& options) {
    OutputBuffer out;
    const int width = page.Width();
    const packed::Attr resetAttr = packed::Reset(options.defaultHighlight);
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, width - 1);
    const int lastRow = std::min(bottom, page.Height() - 1);
    if (width > 0 && lastRow >= top)
        out.Reserve(static_cast<std::size_t>(right - left + 8) * (lastRow - top + 1) * 4);

    packed::Attr prev = resetAttr; // the state the terminal is assumed to be in
    std::size_t lastNonEmptyEnd = 0;
    for (int y = top; y <= lastRow; ++y) {
        const std::size_t rowStart = out.Size();
        int start = left;
        int end = right;
        const std::uint8_t* text = page.TextRow(y);
        const CAnsiPage::PackedAttr* attrs = page.AttrRow(y);
        bool leadingSpace = false;
        if (start <= end) RepairEdges(text, width, start, end, leadingSpace);
        if (leadingSpace) out.Append(" ", 1);

        int run = start;
        bool firstCodeOfRow = true;
        for (int i = start; i <= end; ++i) {
            packed::Attr cur = attrs[i] & ~packed::kInverted; // display only, never written
            if (options.convertReverse && (cur & packed::kReverse)) cur = ConvertReverse(cur);
            bool forceReset = false;
            if (i == start && !options.crossLineEsc && text[i] != ' ') {
                // The row is written as if the terminal reset at its start. A
                // reader that carries the state over would keep any field that
                // the carried state has and the default lacks, unless the codes
                // restate it; a reset is then written.
                forceReset = NeedsReset(prev, cur, resetAttr);
                prev = resetAttr;
            }
            if (text[i] == ' ' && ((prev ^ cur) & packed::kUnderline) == 0) {
                // Only the background of a blank shows.
                const unsigned effective = EffectiveBackground(cur);
                if (effective == EffectiveBackground(prev)) continue;
                cur = (prev & packed::kReverse) ? packed::WithForeground(prev, effective)
                                                : packed::WithBackground(prev, effective);
            }
            if (!forceReset && cur == prev) continue;
            out.Append(text + run, i - run);
            AppendChange(out, prev, cur, firstCodeOfRow, forceReset, options);
            firstCodeOfRow = false;
            run = i;
            prev = cur;
        }

        // Blanks on black at the row end are not written; an underlined blank shows, so it stays.
        int tail = end;
        while (tail >= run && text[tail] == ' ') {
            const packed::Attr a = attrs[tail];
            if (EffectiveBackground(a) != 0 || (a & packed::kUnderline)) break;
            --tail;
        }
        if (tail >= run) out.Append(text + run, tail - run + 1);
        if (out.Size() > rowStart) lastNonEmptyEnd = out.Size();
        out.Append("\r\n", 2);
    }

    if (padRows) {
        for (int y = std::max(lastRow + 1, top); y <= bottom; ++y)
            out.Append("\r\n", 2);
    } else {
        out.Truncate(lastNonEmptyEnd);
    }
    out.Append("\x1b\x1b[m", 4);
    return out.Take();
}

std::string WritePlainText(const CAnsiPage& page, int left, int top, int right, int bottom) {
    std::string out;
    const int width = page.Width();
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, width - 1);
    bottom = std::min(bottom, page.Height() - 1);
    for (int y = top; y <= bottom; ++y) {
        if (y > top) out += "\r\n";
        int start = left;
        int end = right;
        bool leadingSpace = false;
        const std::uint8_t* text = page.TextRow(y);
        if (start <= end) RepairEdges(text, width, start, end, leadingSpace);
        std::size_t rowStart = out.size();
        if (leadingSpace) out.push_back(' ');
        if (start <= end) out.append(reinterpret_cast<const char*>(text + start), end - start + 1);
        std::size_t keep = out.find_last_not_of(' ');
        out.resize(keep == std::string::npos || keep < rowStart ? rowStart : keep + 1);
    }
    return out;
}

std::string ApplyEscType(const std::string& text, int escForm) {
    if (escForm != 0) return text;
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        out.push_back(text[i]);
        if (text[i] == '\x1b' && i + 1 < text.size() && text[i + 1] == '\x1b') ++i;
    }
    return out;
}
