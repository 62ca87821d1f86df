// The reader is a two-state machine per line: plain text, stored byte by byte
// at the insertion column, and collecting an escape (ESC, then ESC, digits,
// ";" and "[" up to a final byte), which is dispatched as a whole.
#include "page/AnsiReader.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "gbk/Gbk.h"
#include "page/AnsiPage.h"
#include "page/UndoLog.h"

namespace {

constexpr std::uint8_t kEsc = 0x1B;

bool IsEscapeBody(std::uint8_t b) {
    return b == kEsc || (b >= '0' && b <= '9') || b == ';' || b == '[';
}

// One line after the TAB and CR rules. Lines without a TAB are used in place.
class LineText {
public:
    std::string_view Prepare(std::string_view line) {
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.find('\t') == std::string_view::npos) return line;
        expanded_.clear();
        for (char c : line) {
            if (c == '\t')
                expanded_.append(4, ' ');
            else
                expanded_.push_back(c);
        }
        return expanded_;
    }

private:
    std::string expanded_;
};

// End of the escape that starts at `esc` (one past its final byte), and
// whether it had a final byte at all.
std::size_t EscapeEnd(std::string_view line, std::size_t esc, bool& hasFinal) {
    std::size_t j = esc + 1;
    while (j < line.size() && IsEscapeBody(static_cast<std::uint8_t>(line[j]))) ++j;
    hasFinal = j < line.size();
    return hasFinal ? j + 1 : line.size();
}

// Applies SGR parameters. An unknown code ends the sequence; what came before stays.
void ApplySgr(std::string_view params, CellAttr& attr, int defaultHighlight) {
    if (params.empty()) {
        attr = CellAttr::Reset(defaultHighlight);
        return;
    }
    std::size_t i = 0;
    while (i <= params.size()) {
        std::size_t semi = params.find(';', i);
        if (semi == std::string_view::npos) semi = params.size();
        std::string_view piece = params.substr(i, semi - i);
        i = semi + 1;
        if (piece.empty()) continue;
        // Long digit runs are no code of the dialect; cap them instead of overflowing.
        long code = 0;
        for (char c : piece) code = std::min(code * 10 + (c - '0'), 100000L);
        if (code == 0) {
            attr = CellAttr::Reset(defaultHighlight);
            attr.bold = 0;
        } else if (code == 1) {
            attr.bold = 1;
        } else if (code == 4) {
            attr.underline = 1;
        } else if (code == 5) {
            attr.blink = 1;
        } else if (code == 7) {
            attr.reverse = 1;
        } else if (code >= 30 && code <= 37) {
            attr.foreground = static_cast<int>(code - 30);
        } else if (code >= 40 && code <= 47) {
            attr.background = static_cast<int>(code - 40);
        } else {
            return;
        }
    }
}

// Dispatches one collected escape (without a final byte it is ignored).
void ApplyEscape(std::string_view escape, bool hasFinal, CellAttr& attr, int defaultHighlight) {
    if (!hasFinal) return;
    char final = escape.back();
    std::string_view body = escape.substr(1, escape.size() - 2);
    // ESC [ and ESC ESC [ are the same introducer.
    if (body.size() >= 2 && body[0] == '\x1b' && body[1] == '[')
        body.remove_prefix(2);
    else if (!body.empty() && body[0] == '[')
        body.remove_prefix(1);
    else
        return;
    if (final == 'm') {
        if (body.find_first_not_of("0123456789;") != std::string_view::npos) return;
        ApplySgr(body, attr, defaultHighlight);
    } else if (final == 'I') {
        // Font 4 is a valid attribute that the writer emits as ESC[4I; reading it
        // back keeps documents whole.
        if (body.empty())
            attr.font = 0;
        else if (body.size() == 1 && body[0] >= '0' && body[0] <= '4')
            attr.font = body[0] - '0';
    }
}

void ApplyEscapeInMode(std::string_view escape, bool hasFinal, CellAttr& attr, int pasteMode,
                       int defaultHighlight) {
    if (pasteMode & kPasteTextOnly) return;
    if (pasteMode & kPasteIgnoreBackground) {
        int background = attr.background;
        ApplyEscape(escape, hasFinal, attr, defaultHighlight);
        attr.background = background;
    } else if (pasteMode & kPasteIgnoreForeground) {
        CellAttr kept = attr;
        ApplyEscape(escape, hasFinal, attr, defaultHighlight);
        attr.foreground = kept.foreground;
        attr.bold = kept.bold;
        attr.blink = kept.blink;
        attr.reverse = kept.reverse;
        attr.font = kept.font;
    } else {
        ApplyEscape(escape, hasFinal, attr, defaultHighlight);
    }
}

} // namespace

AnsiCaret ReadAnsi(CAnsiPage& page, int column, int row, std::string_view text, bool recordUndo,
                   int pasteMode, int defaultHighlight) {
    AnsiCaret result{column, row};
    if (!page.HasRows()) return {0, 0};
    const int width = page.Width();
    const int height = page.Height();
    column = std::max(0, std::min(column, width - 1));
    row = std::max(0, std::min(row, height - 1));
    result = {column, row};
    if (text.empty()) return result;

    CUndoLog& undo = page.UndoLog();
    CellAttr attr = page.Attr(column, row);
    CAnsiPage::PackedAttr packed = CAnsiPage::Pack(attr);
    LineText lineText;
    int y = row;
    std::size_t pos = 0;
    int lastColumn = column;
    for (; y < height && pos <= text.size(); ++y) {
        std::size_t lf = text.find('\n', pos);
        if (lf == std::string_view::npos) lf = text.size();
        std::string_view line = lineText.Prepare(text.substr(pos, lf - pos));
        pos = lf + 1;
        result.row = y;
        if (line.empty()) continue;

        std::uint8_t* cells = page.TextRow(y);
        CAnsiPage::PackedAttr* attrs = page.AttrRow(y);
        int x = column;
        // Whether the cell before the last column opens a character; computed
        // once per line, since the cells before it do not change while bytes
        // are skipped at the last column.
        int trailOk = -1;
        std::size_t i = 0;
        while (i < line.size()) {
            std::uint8_t b = static_cast<std::uint8_t>(line[i]);
            if (b == kEsc) {
                bool hasFinal;
                std::size_t end = EscapeEnd(line, i, hasFinal);
                ApplyEscapeInMode(line.substr(i, end - i), hasFinal, attr, pasteMode,
                                  defaultHighlight);
                packed = CAnsiPage::Pack(attr);
                i = end;
                continue;
            }
            ++i;
            if (x > width - 1) break; // the rest of the line lies beyond the page
            if (x == width - 1 && gbk::IsLeadByte(b)) {
                if (trailOk < 0) trailOk = width >= 2 && page.IsLeadCell(y, width - 2);
                if (!trailOk) continue; // a half character; try the next byte here
            }
            if (recordUndo) undo.RecordCell(x, y);
            cells[x] = b;
            attrs[x] = packed;
            ++x;
        }
        lastColumn = x;
    }
    result.column = std::min(lastColumn, width - 1);
    return result;
}

AnsiExtent MeasureAnsi(std::string_view text) {
    AnsiExtent extent{1, 0};
    if (text.empty()) return extent;
    LineText lineText;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        std::size_t lf = text.find('\n', pos);
        if (lf == std::string_view::npos) lf = text.size();
        std::string_view line = lineText.Prepare(text.substr(pos, lf - pos));
        pos = lf + 1;
        ++extent.rows;
        int visible = 0;
        for (std::size_t i = 0; i < line.size();) {
            if (line[i] == '\x1b') {
                bool hasFinal;
                i = EscapeEnd(line, i, hasFinal);
            } else {
                ++visible;
                ++i;
            }
        }
        extent.columns = std::max(extent.columns, visible);
    }
    return extent;
}
