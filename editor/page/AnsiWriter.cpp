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

bool SameLook(const CellAttr& a, const CellAttr& b) {
    return a.foreground == b.foreground && a.background == b.background && a.bold == b.bold &&
           a.blink == b.blink && a.underline == b.underline && a.reverse == b.reverse &&
           a.font == b.font;
}

// True when some field of `cur` equals the default while `carried` differs:
// codes written against the default would not restate it.
bool NeedsReset(const CellAttr& carried, const CellAttr& cur, const CellAttr& reset) {
    auto lost = [](int carriedValue, int curValue, int resetValue) {
        return curValue == resetValue && carriedValue != resetValue;
    };
    return lost(carried.foreground, cur.foreground, reset.foreground) ||
           lost(carried.background, cur.background, reset.background) ||
           lost(carried.bold, cur.bold, reset.bold) ||
           lost(carried.blink, cur.blink, reset.blink) ||
           lost(carried.underline, cur.underline, reset.underline) ||
           lost(carried.reverse, cur.reverse, reset.reverse) ||
           lost(carried.font, cur.font, reset.font);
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
// One walk answers both questions.
void RepairEdges(const std::uint8_t* row, int width, int& start, int& end, bool& leadingSpace) {
    leadingSpace = false;
    int x = 0;
    while (x <= end && x < width) {
        bool lead = gbk::IsLeadByte(row[x]);
        if (lead && x == start - 1) {
            leadingSpace = true; // the half character is written as a space
        }
        if (lead && x == end) {
            --end; // the half character is left out
            break;
        }
        x += lead ? 2 : 1;
    }
    if (leadingSpace) ++start;
}

// The SGR (and font) sequences that move the terminal from `prev` to `cur`.
void AppendChange(OutputBuffer& out, CellAttr& prev, const CellAttr& cur, bool firstCodeOfRow,
                  bool forceReset, const AnsiOutputOptions& options) {
    if (options.outputLightEsc && firstCodeOfRow) prev.bold = cur.bold ? 0 : 1;
    bool reset = forceReset || (prev.bold && !cur.bold) || (prev.underline && !cur.underline) ||
                 (prev.blink && !cur.blink) || (prev.reverse && !cur.reverse);
    CodeBuffer codes;
    if (reset) {
        codes.Add("0;");
        if (cur.bold) codes.Add("1;");
        if (cur.underline) codes.Add("4;");
        if (cur.blink) codes.Add("5;");
        if (cur.reverse) codes.Add("7;");
        if (cur.foreground != 7) codes.AddColour(30, cur.foreground);
        if (cur.background != 0) codes.AddColour(40, cur.background);
    } else {
        if (cur.bold && !prev.bold) codes.Add("1;");
        if (cur.underline && !prev.underline) codes.Add("4;");
        if (cur.blink && !prev.blink) codes.Add("5;");
        if (cur.reverse && !prev.reverse) codes.Add("7;");
        if (cur.foreground != prev.foreground) codes.AddColour(30, cur.foreground);
        if (cur.background != prev.background) codes.AddColour(40, cur.background);
    }
    if (!codes.Empty()) codes.AppendTo(out);
    // A reset brings the reader's font back to 1, so after one the font must be
    // stated again unless it is 1.
    int fontBefore = reset ? 1 : prev.font;
    if (cur.font != fontBefore) {
        const char font[5] = {'\x1b', '\x1b', '[', static_cast<char>('0' + cur.font), 'I'};
        if (cur.font != 0)
            out.Append(font, 5);
        else
            out.Append("\x1b\x1b[I", 4);
    }
}

} // namespace

std::string WriteAnsi(const CAnsiPage& page, int left, int top, int right, int bottom, bool padRows,
                      const AnsiOutputOptions& options) {
    OutputBuffer out;
    const int width = page.Width();
    const CellAttr resetAttr = CellAttr::Reset(options.defaultHighlight);
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, width - 1);
    const int lastRow = std::min(bottom, page.Height() - 1);
    if (width > 0 && lastRow >= top)
        out.Reserve(static_cast<std::size_t>(right - left + 8) * (lastRow - top + 1) * 4);

    CellAttr prev = resetAttr;
    packed::Attr prevLook = CAnsiPage::PackValid(prev); // `prev` in packed form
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
            // Fast path on the packed form: most cells look like the one before.
            packed::Attr look = attrs[i] & ~packed::kInverted; // display only, never written
            if (options.convertReverse && (look & packed::kReverse)) look = ConvertReverse(look);
            const bool atRowStart = i == start && !options.crossLineEsc && text[i] != ' ';
            if (!atRowStart) {
                if (text[i] == ' ') {
                    // Only the background (and underline) of a blank shows.
                    if (((look ^ prevLook) & packed::kUnderline) == 0 &&
                        EffectiveBackground(look) == EffectiveBackground(prevLook))
                        continue;
                } else if (look == prevLook) {
                    continue;
                }
            }

            CellAttr cur = CAnsiPage::Unpack(look);
            bool forceReset = false;
            if (atRowStart) {
                // The row is written as if the terminal reset at its start. A
                // reader that carries the state over would keep any field that
                // the carried state has and the default lacks, unless the codes
                // restate it; a reset is then written.
                forceReset = NeedsReset(prev, cur, resetAttr);
                prev = resetAttr;
            }
            if (text[i] == ' ' && prev.underline == cur.underline) {
                if (BackgroundColour(cur) == BackgroundColour(prev)) {
                    prevLook = CAnsiPage::PackValid(prev);
                    continue;
                }
                int effective = cur.EffectiveBackground();
                cur = prev;
                if (prev.reverse)
                    cur.foreground = effective;
                else
                    cur.background = effective;
            }
            if (!forceReset && SameLook(cur, prev)) {
                prevLook = CAnsiPage::PackValid(prev);
                continue;
            }
            out.Append(text + run, i - run);
            AppendChange(out, prev, cur, firstCodeOfRow, forceReset, options);
            firstCodeOfRow = false;
            run = i;
            prev = cur;
            prevLook = CAnsiPage::PackValid(prev);
        }

        // Blanks on black at the row end are not written; an underlined blank shows, so it stays.
        int tail = end;
        while (tail >= run && text[tail] == ' ') {
            CellAttr a = CAnsiPage::Unpack(attrs[tail]);
            a.inverted = 0;
            if (BackgroundColour(a) != kPalette[0] || a.underline) break;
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
