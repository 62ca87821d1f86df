// The writer keeps `prev`, the state it assumes the terminal is in, and emits
// a code only where a cell's look differs from it, comparing field by field.
#include "page/AnsiWriter.h"

#include <algorithm>
#include <cstring>

#include "gbk/Gbk.h"
#include "page/AnsiPage.h"

namespace {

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

void AppendNumber(std::string& out, int n) {
    char buf[16];
    int len = 0;
    do {
        buf[len++] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n > 0);
    while (len > 0) out.push_back(buf[--len]);
}

void AppendCode(std::string& codes, int n) {
    AppendNumber(codes, n);
    codes.push_back(';');
}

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
void AppendChange(std::string& out, CellAttr& prev, const CellAttr& cur, bool firstCodeOfRow,
                  bool forceReset, const AnsiOutputOptions& options) {
    if (options.outputLightEsc && firstCodeOfRow) prev.bold = cur.bold ? 0 : 1;
    bool reset = forceReset || (prev.bold && !cur.bold) || (prev.underline && !cur.underline) ||
                 (prev.blink && !cur.blink) || (prev.reverse && !cur.reverse);
    std::string codes;
    if (reset) {
        codes = "0;";
        if (cur.bold) codes += "1;";
        if (cur.underline) codes += "4;";
        if (cur.blink) codes += "5;";
        if (cur.reverse) codes += "7;";
        if (cur.foreground != 7) AppendCode(codes, 30 + cur.foreground);
        if (cur.background != 0) AppendCode(codes, 40 + cur.background);
    } else {
        if (cur.bold && !prev.bold) codes += "1;";
        if (cur.underline && !prev.underline) codes += "4;";
        if (cur.blink && !prev.blink) codes += "5;";
        if (cur.reverse && !prev.reverse) codes += "7;";
        if (cur.foreground != prev.foreground) AppendCode(codes, 30 + cur.foreground);
        if (cur.background != prev.background) AppendCode(codes, 40 + cur.background);
    }
    if (!codes.empty()) {
        codes.back() = 'm';
        out += "\033\033[";
        out += codes;
    }
    // A reset brings the reader's font back to 1, so after one the font must be
    // stated again unless it is 1.
    int fontBefore = reset ? 1 : prev.font;
    if (cur.font != fontBefore) {
        out += "\033\033[";
        if (cur.font != 0) AppendNumber(out, cur.font);
        out += 'I';
    }
}

} // namespace

std::string WriteAnsi(const CAnsiPage& page, int left, int top, int right, int bottom,
                      bool padRows, const AnsiOutputOptions& options) {
    std::string out;
    const int width = page.Width();
    const CellAttr resetAttr = CellAttr::Reset(options.defaultHighlight);
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, width - 1);
    const int lastRow = std::min(bottom, page.Height() - 1);
    if (width > 0 && lastRow >= top)
        out.reserve(static_cast<std::size_t>(right - left + 8) * (lastRow - top + 1) * 2);

    CellAttr prev = resetAttr;
    std::size_t lastNonEmptyEnd = 0;
    for (int y = top; y <= lastRow; ++y) {
        const std::size_t rowStart = out.size();
        int start = left;
        int end = right;
        const std::uint8_t* text = page.TextRow(y);
        const CAnsiPage::PackedAttr* attrs = page.AttrRow(y);
        bool leadingSpace = false;
        if (start <= end) RepairEdges(text, width, start, end, leadingSpace);
        if (leadingSpace) out.push_back(' ');

        int run = start;
        bool firstCodeOfRow = true;
        for (int i = start; i <= end; ++i) {
            CellAttr cur = CAnsiPage::Unpack(attrs[i]);
            cur.inverted = 0; // display only, never written
            if (options.convertReverse && cur.reverse) {
                std::swap(cur.foreground, cur.background);
                cur.reverse = 0;
                cur.bold = 0;
            }
            bool forceReset = false;
            if (i == start && !options.crossLineEsc && text[i] != ' ') {
                // The row is written as if the terminal reset at its start. A
                // reader that carries the state over would keep any field that
                // the carried state has and the default lacks, unless the codes
                // restate it; a reset is then written.
                forceReset = NeedsReset(prev, cur, resetAttr);
                prev = resetAttr;
            }
            if (text[i] == ' ' && prev.underline == cur.underline) {
                // Only the background of a blank shows.
                if (BackgroundColour(cur) == BackgroundColour(prev)) continue;
                int effective = cur.EffectiveBackground();
                cur = prev;
                if (prev.reverse)
                    cur.foreground = effective;
                else
                    cur.background = effective;
            }
            if (!forceReset && SameLook(cur, prev)) continue;
            out.append(reinterpret_cast<const char*>(text + run), i - run);
            AppendChange(out, prev, cur, firstCodeOfRow, forceReset, options);
            firstCodeOfRow = false;
            run = i;
            prev = cur;
        }

        // Blanks on black at the row end are not written; an underlined blank shows, so it stays.
        int tail = end;
        while (tail >= run && text[tail] == ' ') {
            CellAttr a = CAnsiPage::Unpack(attrs[tail]);
            a.inverted = 0;
            if (BackgroundColour(a) != kPalette[0] || a.underline) break;
            --tail;
        }
        if (tail >= run) out.append(reinterpret_cast<const char*>(text + run), tail - run + 1);
        if (out.size() > rowStart) lastNonEmptyEnd = out.size();
        out += "\r\n";
    }

    if (padRows) {
        for (int y = std::max(lastRow + 1, top); y <= bottom; ++y) out += "\r\n";
    } else {
        out.resize(lastNonEmptyEnd);
    }
    out += "\033\033[m";
    return out;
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
