// The reader is a two-state machine per line: plain text, stored byte by byte
// at the insertion column, and collecting an escape as terminals delimit it
// (EscapeAt), which is dispatched as a whole.
#include "page/AnsiReader.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>
#include <type_traits>

#include "codepage/CodePage.h"
#include "gbk/Gbk.h"
#include "sgr/SgrWalk.h"
#include "page/AttrTransfer.h"
#include "page/AnsiPage.h"
#include "page/PackedAttr.h"
#include "page/UndoLog.h"

namespace {

constexpr std::uint8_t kEsc = 0x1B;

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

// Each SGR code of the dialect as a mask of the fields it keeps and the bits
// it sets, so applying one is a branch-free (attr & keep) | set.
struct SgrCodeTable {
    static constexpr unsigned kCodes = 50;
    packed::Attr keep[kCodes] = {};
    packed::Attr set[kCodes] = {};
    bool known[kCodes] = {};
    constexpr SgrCodeTable() {
        using namespace packed;
        constexpr unsigned all = 0xFFFF;
        Define(0, 0, Reset(0)); // 0 clears bold whatever the default says
        Define(1, all, kBold);
        Define(4, all, kUnderline);
        Define(5, all, kBlink);
        Define(7, all, kReverse);
        Define(22, all & ~kBold, 0); // normal intensity
        Define(39, all & ~kForegroundMask, 7u << kForegroundShift); // default colours
        Define(49, all & ~kBackgroundMask, 0);
        for (unsigned n = 0; n < 8; ++n) {
            Define(30 + n, all & ~kForegroundMask, n << kForegroundShift);
            Define(40 + n, all & ~kBackgroundMask, n << kBackgroundShift);
        }
    }
    constexpr void Define(unsigned code, unsigned keepMask, unsigned setBits) {
        keep[code] = static_cast<packed::Attr>(keepMask);
        set[code] = static_cast<packed::Attr>(setBits);
        known[code] = true;
    }
};
constexpr SgrCodeTable kSgrCodes;

// The reader's attribute state: a known attribute, or (for a reader that
// starts in the middle of a text) a transfer from the unknown one before.
// The same steps on both; the known kind is what every other reader uses.
inline void Then(packed::Attr& a, unsigned keep, unsigned set) {
    a = static_cast<packed::Attr>((a & keep) | set);
}
inline void Then(AttrTransfer& t, unsigned keep, unsigned set) {
    t.Then(keep, set);
}
template <typename State> State KnownState(packed::Attr a);
template <> inline packed::Attr KnownState<packed::Attr>(packed::Attr a) {
    return a;
}
template <> inline AttrTransfer KnownState<AttrTransfer>(packed::Attr a) {
    return AttrTransfer::Known(a);
}
inline packed::Attr Current(packed::Attr a) {
    return a;
}
inline packed::Attr Current(const AttrTransfer& t) {
    return t.set;
}
// `next` for the fields a paste mode does not keep, `before` for the others.
inline packed::Attr Combine(packed::Attr next, packed::Attr before, unsigned kept) {
    return static_cast<packed::Attr>((next & ~kept) | (before & kept));
}
inline AttrTransfer Combine(const AttrTransfer& next, const AttrTransfer& before, unsigned kept) {
    AttrTransfer t;
    t.keep = static_cast<packed::Attr>((next.keep & ~kept) | (before.keep & kept));
    t.set = static_cast<packed::Attr>((next.set & ~kept) | (before.set & kept));
    return t;
}

// An SGR parameter text (digits, ";" and ":") applied to the state one code
// at a time in order, as terminals do: codes the editor has no attribute for
// are skipped, and an extended colour is one code. Empty pieces change
// nothing. The 16-colour model keeps brightness in bold: 90-97 are the
// foregrounds with bold, 22 ends bold; a background has eight colours, so
// 100-107 and bright extended backgrounds take their plain form.
template <typename State>
void ApplySgrText(const std::uint8_t* p, std::size_t from, std::size_t to, State& next) {
    using namespace packed;
    constexpr unsigned all = 0xFFFF;
    sgr::Walk(
        p, from, to,
        [&](unsigned code) {
            if (code < SgrCodeTable::kCodes && kSgrCodes.known[code])
                Then(next, kSgrCodes.keep[code], kSgrCodes.set[code]);
            else if (code >= 90 && code <= 97)
                Then(next, all & ~kForegroundMask, ((code - 90) << kForegroundShift) | kBold);
            else if (code >= 100 && code <= 107)
                Then(next, all & ~kBackgroundMask, (code - 100) << kBackgroundShift);
        },
        [&](bool background, unsigned c) {
            if (background)
                Then(next, all & ~kBackgroundMask, (c & 7u) << kBackgroundShift);
            else
                Then(next, all & ~kForegroundMask,
                     ((c & 7u) << kForegroundShift) | (c >= 8 ? kBold : 0u));
        });
}

// Where an escape that starts at p[i] (ESC) ends, one past its last byte.
// A control sequence (ESC "[", or ESC ESC "[" as the board spells it) runs
// over parameter and intermediate bytes (0x20-0x3F) to its final byte; any
// other escape is ESC, intermediates (0x20-0x2F) and one final byte. A byte
// that may not stand in the middle ends the escape and belongs to it, except
// an ESC, which begins the next escape (the one before is dropped); so does
// the line end. `body` and `finalAt` tell a control sequence's parameters and
// final byte (finalAt is n when it has none).
struct EscapeSpan {
    std::size_t end;
    std::size_t body = 0;
    std::size_t finalAt = 0;
    bool control = false;
};
inline EscapeSpan EscapeAt(const std::uint8_t* p, std::size_t n, std::size_t i) {
    EscapeSpan s{n};
    std::size_t j = i + 1;
    if (j < n && p[j] == '[') {
        s.control = true;
        j += 1;
    } else if (j + 1 < n && p[j] == kEsc && p[j + 1] == '[') {
        s.control = true;
        j += 2;
    } else if (j < n && p[j] == kEsc) {
        s.end = j; // a lone ESC before another escape
        return s;
    }
    s.body = j;
    const std::uint8_t top = s.control ? 0x3F : 0x2F;
    while (j < n && p[j] >= 0x20 && p[j] <= top)
        ++j;
    s.finalAt = j;
    if (j >= n) {
        s.finalAt = n;
        s.end = n;
    } else if (p[j] == kEsc) {
        s.finalAt = n;
        s.end = j;
    } else {
        s.end = j + 1;
    }
    return s;
}

// Reads the escape that starts at p[i] (ESC) and applies it to `attr`; returns
// the position after it. Only SGR ("m", parameters of digits, ";" and ":")
// and the font code ("I") act; every other escape, and one cut off by the
// line end, is consumed and leaves `attr` alone.
template <typename State>
std::size_t ReadEscape(const std::uint8_t* p, std::size_t n, std::size_t i, State& attr,
                       int defaultHighlight) {
    const EscapeSpan s = EscapeAt(p, n, i);
    if (!s.control || s.finalAt >= n) return s.end;
    const std::uint8_t final = p[s.finalAt];
    const std::size_t paramStart = s.body, j = s.finalAt;
    if (final == 'm') {
        if (!sgr::IsSgrText(p, paramStart, j)) return s.end; // private or malformed
        if (j == paramStart) {
            attr = KnownState<State>(packed::Reset(defaultHighlight)); // ESC[m resets
            return s.end;
        }
        State next = attr;
        ApplySgrText(p, paramStart, j, next);
        attr = next;
    } else if (final == 'I') {
        // Font 4 is a valid attribute that the writer emits as ESC[4I; reading it
        // back keeps documents whole.
        const std::size_t count = j - paramStart;
        if (count == 0)
            Then(attr, ~packed::kFontMask, 0);
        else if (count == 1 && p[paramStart] >= '0' && p[paramStart] <= '4')
            Then(attr, ~packed::kFontMask, unsigned(p[paramStart] - '0') << packed::kFontShift);
    }
    return s.end;
}

// `n` cells of one attribute, four at a time: runs are short, and a plain
// loop stores 16 bits at a time.
void FillAttrs(packed::Attr* attrs, std::size_t n, packed::Attr attr) {
    const std::uint64_t four = 0x0001000100010001ull * attr;
    std::size_t k = 0;
    for (; k + 4 <= n; k += 4)
        std::memcpy(attrs + k, &four, sizeof four);
    for (; k < n; ++k)
        attrs[k] = attr;
}

// The fields that each paste mode keeps from before the escape.
unsigned KeptByMode(int pasteMode) {
    using namespace packed;
    if (pasteMode & kPasteIgnoreBackground) return kBackgroundMask;
    if (pasteMode & kPasteIgnoreForeground)
        return kForegroundMask | kBold | kBlink | kReverse | kFontMask;
    return 0;
}

// The reader over a state of either kind; `fixups` only with a transfer.
template <typename State>
AnsiCaret ReadLines(CAnsiPage& page, int column, int row, std::string_view text, bool recordUndo,
                    int pasteMode, int defaultHighlight, State& carried, AttrFixups* fixups) {
    const int width = page.Width();
    const int height = page.Height();
    AnsiCaret result{column, row};
    if (text.empty()) return result;

    CUndoLog& undo = page.UndoLog();
    const unsigned kept = KeptByMode(pasteMode);
    const bool dropEscapes = pasteMode & kPasteTextOnly;
    // A local copy: the cells written through byte pointers could alias the
    // caller's, which would have it reloaded after every store.
    State state = carried;
    // While a transfer is not known, each stretch written is noted for later.
    auto note = [&](int y, int x0, int x1) {
        if constexpr (std::is_same<State, AttrTransfer>::value) {
            const AttrTransfer now = state; // `state` itself never leaves the function
            if (!now.IsKnown() && x1 > x0) fixups->Add(y, x0, x1, now);
        }
    };
    LineText lineText;
    int y = row;
    std::size_t pos = 0;
    int lastColumn = column;
    for (; y < height && pos <= text.size(); ++y) {
        if (fixups && fixups->overflowed) break;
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
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(line.data());
        const std::size_t n = line.size();
        std::size_t i = 0;
        while (i < n) {
            if (bytes[i] == kEsc) {
                State next = state;
                i = ReadEscape(bytes, n, i, next, defaultHighlight);
                if (!dropEscapes) state = Combine(next, state, kept);
                continue;
            }
            if (x > width - 1) break; // the rest of the line lies beyond the page
            // Plain text up to the next escape, the line end or the last column.
            if (x < width - 1) {
                const int stop = width - 1;
                const packed::Attr attr = Current(state);
                if (recordUndo) {
                    const int from = x;
                    while (x < stop && i < n && bytes[i] != kEsc) {
                        undo.RecordCell(x, y);
                        cells[x] = bytes[i++];
                        attrs[x++] = attr;
                    }
                    if (fixups) note(y, from, x);
                } else {
                    // The whole run at once: up to the next escape or the last column.
                    const std::size_t room = static_cast<std::size_t>(stop - x);
                    const std::size_t limit = std::min(n - i, room);
                    const void* esc = std::memchr(bytes + i, kEsc, limit);
                    const std::size_t run =
                        esc ? static_cast<const std::uint8_t*>(esc) - (bytes + i) : limit;
                    std::memcpy(cells + x, bytes + i, run);
                    FillAttrs(attrs + x, run, attr);
                    if (fixups) note(y, x, x + static_cast<int>(run));
                    x += static_cast<int>(run);
                    i += run;
                }
                continue;
            }
            // The last column: a half character may not start there.
            std::uint8_t b = bytes[i++];
            if (codepage::OpensTwoByte(page.CodePage(), b)) {
                if (trailOk < 0) trailOk = width >= 2 && page.IsLeadCell(width - 2, y);
                if (!trailOk) continue; // try the next byte at the same column
            }
            if (recordUndo) undo.RecordCell(x, y);
            cells[x] = b;
            attrs[x] = Current(state);
            if (fixups) note(y, x, x + 1);
            ++x;
        }
        lastColumn = x;
    }
    result.column = std::min(lastColumn, width - 1);
    carried = state;
    return result;
}

} // namespace

AnsiCaret ReadAnsi(CAnsiPage& page, int column, int row, std::string_view text, bool recordUndo,
                   int pasteMode, int defaultHighlight) {
    if (!page.HasRows()) return {0, 0};
    column = std::max(0, std::min(column, page.Width() - 1));
    row = std::max(0, std::min(row, page.Height() - 1));
    packed::Attr attr = page.AttrRow(row)[column];
    return ReadLines(page, column, row, text, recordUndo, pasteMode, defaultHighlight, attr,
                     nullptr);
}

AnsiCaret ReadAnsiFrom(CAnsiPage& page, int column, int row, std::string_view text, bool recordUndo,
                       int pasteMode, int defaultHighlight, AttrTransfer& state,
                       AttrFixups* fixups) {
    if (fixups || !state.IsKnown())
        return ReadLines(page, column, row, text, recordUndo, pasteMode, defaultHighlight, state,
                         fixups);
    packed::Attr attr = state.set;
    const AnsiCaret caret =
        ReadLines(page, column, row, text, recordUndo, pasteMode, defaultHighlight, attr, nullptr);
    state = AttrTransfer::Known(attr);
    return caret;
}

namespace {

// The visible bytes of one prepared line (TABs expanded, CR dropped): the
// line less its escapes.
std::size_t VisibleBytes(std::string_view line) {
    std::size_t visible = 0;
    for (std::size_t i = 0; i < line.size();) {
        const void* esc = std::memchr(line.data() + i, '\x1b', line.size() - i);
        if (!esc) {
            visible += line.size() - i;
            break;
        }
        const std::size_t at = static_cast<const char*>(esc) - line.data();
        visible += at - i;
        i = EscapeAt(reinterpret_cast<const std::uint8_t*>(line.data()), line.size(), at).end;
    }
    return visible;
}

} // namespace

AnsiExtent MeasureAnsi(std::string_view text, int maxRows) {
    AnsiExtent extent{1, 0};
    if (text.empty()) return extent;
    LineText lineText;
    std::size_t pos = 0;
    while (pos <= text.size() && extent.rows < maxRows) {
        std::size_t lf = text.find('\n', pos);
        if (lf == std::string_view::npos) lf = text.size();
        std::string_view line = lineText.Prepare(text.substr(pos, lf - pos));
        pos = lf + 1;
        ++extent.rows;
        const std::size_t visible = VisibleBytes(line);
        extent.columns = std::max(extent.columns, static_cast<int>(std::min<std::size_t>(
                                                      visible, std::numeric_limits<int>::max())));
    }
    return extent;
}
