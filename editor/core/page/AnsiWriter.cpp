// The writer keeps `prev`, the state it assumes the terminal is in, and emits
// a code only where a cell's look differs from it, comparing field by field.
#include "page/AnsiWriter.h"

#include <algorithm>
#include <cstring>

#include "codepage/CodePage.h"
#include "gbk/Gbk.h"
#include "page/AnsiPage.h"
#include "page/AnsiRows.h"
#include "page/BlockWriter.h"
#include "page/PackedAttr.h"
#include "page/TerminalCodes.h"
#include "page/WriterBuffer.h"
#include "workers/Workers.h"

namespace {

unsigned EffectiveBackground(packed::Attr a) {
    return (a & packed::kReverse) ? (a & packed::kForegroundMask) >> packed::kForegroundShift
                                  : (a & packed::kBackgroundMask) >> packed::kBackgroundShift;
}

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

// The change of look from `prev` to `cur`, straight into the output.
void AppendChange(CWriterBuffer& out, packed::Attr prev, packed::Attr cur, bool forceReset) {
    char codes[terminal::kMaxChangeBytes];
    out.Append(codes, terminal::WriteChange(codes, prev, cur, forceReset));
}

// The first cell from `i` to `end` (inclusive) whose attribute, inversion
// aside, is not `look`; end + 1 when there is none. Four cells are compared
// at a time, since runs of one look are long.
int SkipSameLook(const packed::Attr* attrs, int i, int end, packed::Attr look) {
    constexpr std::uint64_t kLanes = 0x0001000100010001ull;
    const std::uint64_t mask = kLanes * static_cast<packed::Attr>(~packed::kInverted);
    const std::uint64_t want = kLanes * look;
    while (i + 3 <= end) {
        std::uint64_t four;
        std::memcpy(&four, attrs + i, sizeof four);
        if ((four & mask) != want) break;
        i += 4;
    }
    while (i <= end && (attrs[i] & ~packed::kInverted) == look)
        ++i;
    return i;
}

// Edge repair of one row: where the rectangle cuts a double-byte character.
void RepairEdges(int codePage, const std::uint8_t* row, int width, int& start, int& end,
                 bool& leadingSpace) {
    leadingSpace = start > 0 && codepage::IsLeadAt(codePage, row, width, start - 1); // a space
    if (codepage::IsLeadAt(codePage, row, width, end)) --end;                        // left out
    if (leadingSpace) ++start;
}

} // namespace

std::string WriteAnsi(const CAnsiPage& page, int left, int top, int right, int bottom, bool padRows,
                      const AnsiOutputOptions& options) {
    std::string text;
    AppendAnsi(text, page, left, top, right, bottom, padRows, options);
    return text;
}

void AppendAnsi(std::string& dest, const CAnsiPage& page, int left, int top, int right, int bottom,
                bool padRows, const AnsiOutputOptions& options) {
    CWriterBuffer out(dest);
    AppendAnsi(out, page, left, top, right, bottom, padRows, options);
}

void WriteAnsiPieces(const CAnsiPage& page, int left, int top, int right, int bottom, bool padRows,
                     const AnsiOutputOptions& options, const PieceSink& sink,
                     std::size_t pieceBytes) {
    CWriterBuffer out(sink, pieceBytes);
    AppendAnsi(out, page, left, top, right, bottom, padRows, options);
}

void WriteAnsiRows(CWriterBuffer& out, const CAnsiPage& page, int left, int right, int top,
                   int lastRow, const AnsiOutputOptions& options, packed::Attr& carried) {
    // A local copy: the output written through byte pointers could alias the
    // caller's, which would have it reloaded after every store.
    packed::Attr prev = carried;
    const int width = page.Width();
    const packed::Attr resetAttr = packed::Reset(options.defaultHighlight);
    for (int y = top; y <= lastRow && !out.Failed(); ++y) {
        int start = left;
        int end = right;
        const std::uint8_t* text = page.TextRow(y);
        const CAnsiPage::PackedAttr* attrs = page.AttrRow(y);
        bool leadingSpace = false;
        if (start <= end) RepairEdges(page.CodePage(), text, width, start, end, leadingSpace);
        if (leadingSpace) out.Append(" ", 1);

        int run = start;
        bool firstCodeOfRow = true;
        for (int i = start; i <= end; ++i) {
            // Cells that look exactly like the terminal state need no code,
            // blank or not; prev never holds the display-only inversion, nor
            // a reverse when reversed cells are converted.
            if (i > start) {
                i = SkipSameLook(attrs, i, end, prev);
                if (i > end) break;
            }
            packed::Attr cur = terminal::WrittenAttr(attrs[i], options.convertReverse);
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
            // Explicit brightness: pretend the terminal has the opposite, so
            // the first code of a row says either "1;" or a reset.
            if (options.outputLightEsc && firstCodeOfRow)
                prev = static_cast<packed::Attr>((prev & ~packed::kBold) | (~cur & packed::kBold));
            AppendChange(out, prev, cur, forceReset);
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
        out.LineBreak();
    }
    carried = prev;
}

bool StateAfterRow(const CAnsiPage& page, int y, int left, int right,
                   const AnsiOutputOptions& options, packed::Attr& prev, bool known) {
    int start = left, end = right;
    bool leadingSpace = false;
    const std::uint8_t* text = page.TextRow(y);
    const CAnsiPage::PackedAttr* attrs = page.AttrRow(y);
    if (start <= end) RepairEdges(page.CodePage(), text, page.Width(), start, end, leadingSpace);
    // After a cell that is not blank the state is that cell's look, whatever
    // it was before (the cell either matched it or was written).
    int last = end;
    while (last >= start && text[last] == ' ')
        --last;
    if (last >= start)
        prev = terminal::WrittenAttr(attrs[last], options.convertReverse);
    else if (!known)
        return false;
    // The blanks after it, as the writer takes them: only their background shows.
    for (int i = std::max(last + 1, start); i <= end; ++i) {
        if ((attrs[i] & ~packed::kInverted) == prev) continue;
        packed::Attr cur = terminal::WrittenAttr(attrs[i], options.convertReverse);
        if (((prev ^ cur) & packed::kUnderline) == 0) {
            const unsigned effective = EffectiveBackground(cur);
            if (effective == EffectiveBackground(prev)) continue;
            cur = (prev & packed::kReverse) ? packed::WithForeground(prev, effective)
                                            : packed::WithBackground(prev, effective);
        }
        prev = cur;
    }
    return true;
}

void AppendAnsi(CWriterBuffer& out, const CAnsiPage& page, int left, int top, int right, int bottom,
                bool padRows, const AnsiOutputOptions& options) {
    const int width = page.Width();
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, width - 1);
    const int lastRow = std::min(bottom, page.Height() - 1);
    if (width > 0 && lastRow >= top)
        out.Reserve(static_cast<std::size_t>(right - left + 8) * (lastRow - top + 1) * 4);

    const std::size_t cells = static_cast<std::size_t>(std::max(0, right - left + 1)) *
                              static_cast<std::size_t>(std::max(0, lastRow - top + 1));
    if (out.InPieces() && cells >= kBlockWriteFrom && workers::Allowed() > 1) {
        WriteAnsiRowsInBlocks(out, page, left, right, top, lastRow, options);
    } else {
        packed::Attr prev = packed::Reset(options.defaultHighlight);
        WriteAnsiRows(out, page, left, right, top, lastRow, options, prev);
    }

    if (padRows) {
        for (int y = std::max(lastRow + 1, top); y <= bottom; ++y)
            out.LineBreak();
    } else {
        // Trailing empty rows are dropped with the line end of the last row
        // that wrote anything.
        out.DropLineBreaks();
    }
    out.Append("\x1b\x1b[m", 4);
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
        if (start <= end) RepairEdges(page.CodePage(), text, width, start, end, leadingSpace);
        std::size_t rowStart = out.size();
        if (leadingSpace) out.push_back(' ');
        if (start <= end) out.append(reinterpret_cast<const char*>(text + start), end - start + 1);
        std::size_t keep = out.find_last_not_of(' ');
        out.resize(keep == std::string::npos || keep < rowStart ? rowStart : keep + 1);
    }
    return out;
}

std::string ApplyEscType(const std::string& text, int escForm) {
    std::string out = text;
    ApplyEscTypeInPlace(out, escForm);
    return out;
}

void ApplyEscTypeInPlace(std::string& text, int escForm) {
    if (escForm != 0) return;
    // The single form is never longer, so it is written over the text itself.
    const std::size_t n = text.size();
    std::size_t to = 0;
    for (std::size_t i = 0; i < n; ++i) {
        text[to++] = text[i];
        if (text[i] == '\x1b' && i + 1 < n && text[i + 1] == '\x1b') ++i;
    }
    text.resize(to);
}
