#include "animation/AnimationExport.h"

#include <algorithm>
#include <vector>

#include "document/CellscribeDoc.h"
#include "gbk/Gbk.h"
#include "page/AnsiPage.h"
#include "page/AnsiWriter.h"
#include "page/TerminalCodes.h"
#include "settings/AppOptions.h"

namespace {

constexpr char kEsc = '\x1b';

bool SameLook(const CellAttr& a, const CellAttr& b) {
    return a.foreground == b.foreground && a.background == b.background && a.bold == b.bold &&
           a.blink == b.blink && a.underline == b.underline && a.reverse == b.reverse &&
           a.font == b.font;
}

// The look a terminal is given for a cell, as the ANSI writer gives it.
CellAttr Shown(const CellAttr& a, const AnsiOutputOptions& options) {
    return CAnsiPage::Unpack(terminal::WrittenAttr(CAnsiPage::Pack(a), options.convertReverse));
}

// The attribute codes of the ANSI writer, without its rules for blanks, for
// the first code of a row and for line ends: the delay animation knows
// exactly what the terminal shows.
void AppendChange(std::string& out, const CellAttr& prev, const CellAttr& cur) {
    terminal::AppendChange(out, CAnsiPage::Pack(prev), CAnsiPage::Pack(cur), false);
}

void AppendMove(std::string& out, int n, char positive, char negative) {
    if (n == 0) return;
    out += "\033\033[";
    if (n != 1 && n != -1) out += std::to_string(n < 0 ? -n : n);
    out += n > 0 ? positive : negative;
}

// Lead flags of a row by one walk from column 0.
void LeadFlags(const CAnsiPage& page, int row, std::vector<char>& lead) {
    const int width = page.Width();
    lead.assign(width, 0);
    const std::uint8_t* text = page.TextRow(row);
    for (int x = 0; x < width;) {
        if (gbk::IsLeadByte(text[x])) {
            lead[x] = 1;
            x += 2;
        } else {
            ++x;
        }
    }
}

// The bold of the first cell that WriteFrameDelta writes onto a blank screen:
// the first cell whose byte or look differs (a half character drawn because
// of its partner always comes after the partner's own changed cell).
int FirstWrittenBold(const CAnsiPage& frame, const CAnsiPage& blank,
                     const AnsiOutputOptions& options) {
    for (int row = 0; row < frame.Height() && row < blank.Height(); ++row)
        for (int col = 0; col < frame.Width() && col < blank.Width(); ++col) {
            CellAttr a = Shown(frame.Attr(col, row), options);
            if (frame.Byte(col, row) != blank.Byte(col, row) || !SameLook(a, blank.Attr(col, row)))
                return a.bold;
        }
    return Shown(frame.Attr(0, 0), options).bold;
}

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Where a piece [from, end) of single-ESC text must end so that no character
// is cut: before a lead byte whose trail has not come yet. Attribute and font
// codes may stand between the two bytes of a character (so they move along);
// a cursor move or a delay ends any pending character.
std::size_t WholeCharacterEnd(const std::uint8_t* p, std::size_t from, std::size_t end) {
    bool pending = false;
    std::size_t lastText = 0;
    for (std::size_t i = from; i < end;) {
        if (p[i] == 0x1b) {
            std::size_t j = i + 1;
            while (j < end && !IsLetter(static_cast<char>(p[j])))
                ++j;
            if (j < end && p[j] != 'm' && p[j] != 'I') pending = false;
            i = j + 1;
            continue;
        }
        if (pending) {
            pending = false;
        } else if (gbk::IsLeadByte(p[i])) {
            pending = true;
            lastText = i;
        }
        ++i;
    }
    return pending && lastText > from ? lastText : end;
}

} // namespace

std::string CursorMoveCode(int dx, int dy) {
    std::string out;
    AppendMove(out, dx, 'C', 'D');
    AppendMove(out, dy, 'B', 'A');
    return out;
}

std::string WriteFrameDelta(const CAnsiPage& frame, CAnsiPage& screen, CellAttr& terminal,
                            const AnsiOutputOptions& options) {
    std::string out;
    const int width = std::min(frame.Width(), screen.Width());
    const int height = std::min(frame.Height(), screen.Height());
    int cx = screen.caretX;
    int cy = screen.caretY;
    std::vector<char> lead;
    std::vector<char> changed;
    for (int row = 0; row < height; ++row) {
        LeadFlags(frame, row, lead);
        const std::uint8_t* text = frame.TextRow(row);
        const std::uint8_t* shown = screen.TextRow(row);
        // Decided before anything of the row is written, since writing
        // updates the screen that the partner test looks at.
        changed.assign(width, 0);
        for (int col = 0; col < width; ++col)
            changed[col] = text[col] != shown[col] ||
                           !SameLook(Shown(frame.Attr(col, row), options), screen.Attr(col, row));
        for (int col = 0; col < width; ++col) {
            const CellAttr attr = Shown(frame.Attr(col, row), options);
            // A character goes out whole: half of one would make a GBK
            // terminal pair the other half with a stale or a foreign byte.
            bool write = changed[col] || (lead[col] && col + 1 < width && changed[col + 1]) ||
                         (col > 0 && lead[col - 1] && changed[col - 1]);
            if (!write) continue;

            bool bridged = false;
            if (cy == row && col - cx >= 1 && col - cx <= 2) {
                bridged = true;
                for (int x = cx; x < col; ++x)
                    if (!SameLook(Shown(frame.Attr(x, row), options), terminal)) bridged = false;
            }
            if (bridged) {
                // Retyping one or two cells is shorter than a cursor move.
                for (int x = cx; x < col; ++x) {
                    out.push_back(static_cast<char>(text[x]));
                    screen.SetCell(x, row, text[x], terminal);
                }
            } else {
                out += CursorMoveCode(col - cx, row - cy);
            }
            if (!SameLook(attr, terminal)) {
                AppendChange(out, terminal, attr);
                terminal = attr;
            }
            out.push_back(static_cast<char>(text[col]));
            screen.SetCell(col, row, text[col], attr);
            cx = col + 1;
            cy = row;
        }
    }
    // The terminal's cursor may stand one past the last column.
    screen.caretX = cx;
    screen.caretY = cy;
    return out;
}

std::string ExportFlipPageAnimation(const CCellscribeDoc& doc,
                                    const AnimationExportSettings& settings,
                                    const AnsiOutputOptions& options) {
    std::string out;
    const int lines = std::max(1, settings.FrameLineCount);
    if (settings.GenerateProlog) {
        for (int i = 0; i < 9; ++i)
            out += "\r\n";
        out += settings.FrameProlog;
        for (int i = 0; i < lines - 12; ++i)
            out += "\r\n";
    }
    for (int f = 0; f < doc.FrameCount(); ++f) {
        const CAnsiPage& page = doc.Page(f);
        // Timings beyond the dialog's range would only multiply the text.
        int repeat = settings.AutoInsert ? std::min(page.timing, CCellscribeDoc::kMaxTiming) : 1;
        if (repeat <= 0) continue;
        const std::string text =
            WriteAnsi(page, 0, 0, doc.PageWidth() - 1, lines - 1, true, options);
        for (int r = 0; r < repeat; ++r)
            out += text;
    }
    return out;
}

std::string ExportDelayAnimation(const CCellscribeDoc& doc, const AnimationExportSettings& settings,
                                 const AnsiOutputOptions& options) {
    CAnsiPage screen;
    const CellAttr reset = CellAttr::Reset(options.defaultHighlight);
    screen.Resize(doc.PageWidth(), doc.PageHeight(), reset);
    screen.caretX = screen.caretY = 0;
    CellAttr terminal = reset;
    if (options.outputLightEsc) {
        // Assuming the opposite brightness makes the first code state it
        // either way. It must be the first cell frame 0 writes: taking cell
        // (0, 0) when that one is blank would let a bright first cell go out
        // with no code at all and show dim on a terminal that starts reset.
        terminal.bold = FirstWrittenBold(doc.Page(0), screen, options) ? 0 : 1;
    }
    std::string out;
    for (int f = 0; f < doc.FrameCount(); ++f) {
        out += WriteFrameDelta(doc.Page(f), screen, terminal, options);
        long long delay = static_cast<long long>(settings.TimingBase) * doc.Page(f).timing;
        out += "\033\033[";
        out += std::to_string(delay);
        out += 'M';
    }
    out += "\033\033[m";
    return SplitAnimationLines(out, settings.MaxLineLen);
}

std::string ExportAnimation(const CCellscribeDoc& doc, const AnimationExportSettings& settings,
                            const AnsiOutputOptions& options) {
    return settings.AnimateType == 1 ? ExportDelayAnimation(doc, settings, options)
                                     : ExportFlipPageAnimation(doc, settings, options);
}

std::string SplitAnimationLines(std::string_view text, int maxLineLen) {
    const std::string single = ApplyEscType(std::string(text), 0);
    // The wizard keeps MaxLineLen at 50 or more; anything smaller still
    // leaves room for the longest code the export writes.
    const std::size_t limit = static_cast<std::size_t>(std::max(maxLineLen, 50) - 8);
    const auto* p = reinterpret_cast<const std::uint8_t*>(single.data());
    std::string joined;
    joined.reserve(single.size() + single.size() / limit * 8 + 8);
    std::size_t pos = 0;
    while (single.size() - pos > limit) {
        std::size_t end = pos + limit;
        std::string_view piece(single.data() + pos, limit);
        std::size_t esc = piece.rfind(kEsc);
        if (esc != std::string_view::npos && esc > 0) {
            bool complete = false;
            for (std::size_t i = esc + 1; i < piece.size(); ++i)
                if (IsLetter(piece[i])) {
                    complete = true;
                    break;
                }
            if (!complete) {
                end = pos + esc;
            }
        }
        end = WholeCharacterEnd(p, pos, end);
        joined.append(single, pos, end - pos);
        joined += "\x1b[s\r\n\x1b[u";
        pos = end;
    }
    joined.append(single, pos, std::string::npos);

    std::string out;
    out.reserve(joined.size() * 2);
    for (char c : joined) {
        out.push_back(c);
        if (c == kEsc) out.push_back(kEsc);
    }
    return out;
}
