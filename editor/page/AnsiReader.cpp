// The reader is a two-state machine per line: plain text, stored byte by byte
// at the insertion column, and collecting an escape (ESC, then ESC, digits,
// ";" and "[" up to a final byte), which is dispatched as a whole.
#include "page/AnsiReader.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>
#include <type_traits>

#include "codepage/CodePage.h"
#include "gbk/Gbk.h"
#include "page/AttrTransfer.h"
#include "page/AnsiPage.h"
#include "page/PackedAttr.h"
#include "page/UndoLog.h"

namespace {

constexpr std::uint8_t kEsc = 0x1B;

// Bytes that continue an escape: ESC, digits, ";" and "[".
struct EscapeBodyTable {
    bool body[256] = {};
    constexpr EscapeBodyTable() {
        body[kEsc] = body[int{';'}] = body[int{'['}] = true;
        for (int c = '0'; c <= '9'; ++c)
            body[c] = true;
    }
};
constexpr EscapeBodyTable kEscapeBody;

bool IsDigit(std::uint8_t b) {
    return b >= '0' && b <= '9';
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
    const auto* p = reinterpret_cast<const std::uint8_t*>(line.data());
    std::size_t j = esc + 1;
    while (j < line.size() && kEscapeBody.body[p[j]])
        ++j;
    hasFinal = j < line.size();
    return hasFinal ? j + 1 : line.size();
}

// Each SGR code of the dialect as a mask of the fields it keeps and the bits
// it sets, so applying one is a branch-free (attr & keep) | set. Codes
// outside the dialect keep nothing and end the sequence.
struct SgrCodeTable {
    static constexpr unsigned kCodes = 48;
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

// One SGR code on the state; false for a code outside the dialect, which
// ends the sequence.
template <typename State> inline bool ApplySgrCode(unsigned code, State& state) {
    if (code >= SgrCodeTable::kCodes || !kSgrCodes.known[code]) return false;
    Then(state, kSgrCodes.keep[code], kSgrCodes.set[code]);
    return true;
}

// Collects the escape that starts at p[i] (ESC) and applies it to `attr` in
// the same pass: the escape ends at the first byte that is not ESC, a digit,
// ";" or "[" (its final byte). Returns the position after it. An escape cut
// off by the line end, or outside the dialect, leaves `attr` alone.
template <typename State>
std::size_t ReadEscape(const std::uint8_t* p, std::size_t n, std::size_t i, State& attr,
                       int defaultHighlight) {
    std::size_t j = i + 1;
    // ESC [ and ESC ESC [ are the same introducer.
    bool introduced = false;
    if (j < n && p[j] == '[') {
        introduced = true;
        j += 1;
    } else if (j + 1 < n && p[j] == kEsc && p[j + 1] == '[') {
        introduced = true;
        j += 2;
    }
    const std::size_t paramStart = j;
    bool digitsOnly = true; // the parameters hold only digits and ";"
    bool stopped = false;   // a code outside the dialect was met
    State next = attr;
    unsigned code = 0; // the piece being read
    bool inNumber = false;
    // Piece by piece: a run of digits, then what ends it.
    while (j < n) {
        code = 0;
        const std::size_t digits = j;
        while (j < n && IsDigit(p[j])) {
            code = code * 10 + (p[j] - '0');
            if (code > 100000) code = 100000; // no code of the dialect; never overflows
            ++j;
        }
        inNumber = j > digits;
        if (j >= n) break;
        if (p[j] == ';') {
            if (inNumber && !stopped) stopped = !ApplySgrCode(code, next);
            inNumber = false;
            ++j;
            continue;
        }
        if (p[j] == kEsc || p[j] == '[') {
            // No longer a sequence of the dialect; only its end matters now.
            digitsOnly = false;
            while (j < n && kEscapeBody.body[p[j]])
                ++j;
        }
        break;
    }
    if (j >= n || !introduced) return j >= n ? n : j + 1;
    const std::uint8_t final = p[j];
    if (final == 'm' && digitsOnly) {
        if (inNumber && !stopped) ApplySgrCode(code, next);
        // ESC[m resets; ESC[;m has only empty pieces and changes nothing.
        attr = (j == paramStart) ? KnownState<State>(packed::Reset(defaultHighlight)) : next;
    } else if (final == 'I') {
        // Font 4 is a valid attribute that the writer emits as ESC[4I; reading it
        // back keeps documents whole.
        const std::size_t count = j - paramStart;
        if (count == 0)
            Then(attr, ~packed::kFontMask, 0);
        else if (count == 1 && p[paramStart] >= '0' && p[paramStart] <= '4')
            Then(attr, ~packed::kFontMask, unsigned(p[paramStart] - '0') << packed::kFontShift);
    }
    return j + 1;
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
        bool hasFinal;
        i = EscapeEnd(line, at, hasFinal);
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
