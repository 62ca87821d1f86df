#include "animation/AnimationExport.h"

#include "animation/AnimationLineSplitter.h"

#include <algorithm>
#include <vector>

#include "codepage/CodePage.h"
#include "document/CellscribeDoc.h"
#include "gbk/Gbk.h"
#include "page/AnsiPage.h"
#include "page/AnsiWriter.h"
#include "page/TerminalCodes.h"
#include "settings/AppOptions.h"

namespace {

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

void ExportFlipPageAnimation(const CCellscribeDoc& doc, const AnimationExportSettings& settings,
                             const AnsiOutputOptions& options, const TextSink& sink) {
    const int lines = std::max(1, settings.FrameLineCount);
    if (settings.GenerateProlog) {
        std::string prolog;
        for (int i = 0; i < 9; ++i)
            prolog += "\r\n";
        // The remembered text is GBK, as the settings file keeps it; a page
        // of another code page gets it in its own bytes.
        if (doc.CodePage() == codepage::kGbk)
            prolog += settings.FrameProlog;
        else
            prolog += codepage::FromUtf8(doc.CodePage(), gbk::ToUtf8(settings.FrameProlog));
        for (int i = 0; i < lines - 12; ++i)
            prolog += "\r\n";
        sink(prolog);
    }
    for (int f = 0; f < doc.FrameCount(); ++f) {
        const CAnsiPage& page = doc.Page(f);
        // Timings beyond the dialog's range would only multiply the text.
        int repeat = settings.AutoInsert ? std::min(page.timing, CCellscribeDoc::kMaxTiming) : 1;
        if (repeat <= 0) continue;
        const std::string text =
            WriteAnsi(page, 0, 0, doc.PageWidth() - 1, lines - 1, true, options);
        for (int r = 0; r < repeat; ++r)
            sink(text);
    }
}

void ExportDelayAnimation(const CCellscribeDoc& doc, const AnimationExportSettings& settings,
                          const AnsiOutputOptions& options, const TextSink& sink) {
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
    CAnimationLineSplitter lines(settings.MaxLineLen, sink);
    for (int f = 0; f < doc.FrameCount(); ++f) {
        std::string out = WriteFrameDelta(doc.Page(f), screen, terminal, options);
        long long delay = static_cast<long long>(settings.TimingBase) * doc.Page(f).timing;
        out += "\033\033[";
        out += std::to_string(delay);
        out += 'M';
        lines.Feed(out);
    }
    lines.Feed("\033\033[m");
    lines.Finish();
}

void ExportAnimation(const CCellscribeDoc& doc, const AnimationExportSettings& settings,
                     const AnsiOutputOptions& options, const TextSink& sink) {
    if (settings.AnimateType == 1)
        ExportDelayAnimation(doc, settings, options, sink);
    else
        ExportFlipPageAnimation(doc, settings, options, sink);
}

namespace {

template <typename Export> std::string Collect(Export run) {
    std::string out;
    run([&out](std::string_view piece) { out.append(piece); });
    return out;
}

} // namespace

std::string ExportFlipPageAnimation(const CCellscribeDoc& doc,
                                    const AnimationExportSettings& settings,
                                    const AnsiOutputOptions& options) {
    return Collect(
        [&](const TextSink& sink) { ExportFlipPageAnimation(doc, settings, options, sink); });
}

std::string ExportDelayAnimation(const CCellscribeDoc& doc, const AnimationExportSettings& settings,
                                 const AnsiOutputOptions& options) {
    return Collect(
        [&](const TextSink& sink) { ExportDelayAnimation(doc, settings, options, sink); });
}

std::string ExportAnimation(const CCellscribeDoc& doc, const AnimationExportSettings& settings,
                            const AnsiOutputOptions& options) {
    return Collect([&](const TextSink& sink) { ExportAnimation(doc, settings, options, sink); });
}

std::uint64_t ExportAnimationSize(const CCellscribeDoc& doc,
                                  const AnimationExportSettings& settings,
                                  const AnsiOutputOptions& options, bool singleEsc) {
    std::uint64_t size = 0;
    ExportAnimation(doc, settings, options, [&](std::string_view piece) {
        size += piece.size();
        if (singleEsc)
            for (std::size_t i = 0; i + 1 < piece.size(); ++i)
                if (piece[i] == '\x1b' && piece[i + 1] == '\x1b') {
                    --size;
                    ++i;
                }
    });
    return size;
}

std::string SplitAnimationLines(std::string_view text, int maxLineLen) {
    return Collect([&](const TextSink& sink) {
        CAnimationLineSplitter lines(maxLineLen, sink);
        lines.Feed(text);
        lines.Finish();
    });
}
