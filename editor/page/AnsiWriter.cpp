// The writer keeps `prev`, the state it assumes the terminal is in, and emits
// a code only where a cell's look differs from it, comparing field by field.
#include "page/AnsiWriter.h"

#include <algorithm>
#include <cstring>

#include "file/HugePages.h"
#include "gbk/Gbk.h"
#include "page/AnsiPage.h"
#include "page/PackedAttr.h"
#include "page/TerminalCodes.h"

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

// Appends to a string whose capacity is reserved up front. Appends are mostly
// a few bytes (a run of text between two codes, one sequence), so the string
// is lengthened in large steps and short copies are done inline; growing a
// step at a time keeps the reserve from being zero-filled all at once.
class OutputBuffer {
  public:
    explicit OutputBuffer(std::string& buf) : buf_(buf), size_(buf.size()) {}
    ~OutputBuffer() { buf_.resize(size_); }
    // Capacity for `n` more bytes; a string already holding other text grows
    // by at least doubling, so many calls stay linear.
    void Reserve(std::size_t n) {
        if (size_ + n <= buf_.capacity()) return;
        buf_.reserve(std::max(size_ + n, buf_.capacity() * 2));
        file::AdviseHugePages(buf_.data() + size_, buf_.capacity() - size_);
    }
    void Append(const char* p, std::size_t n) {
        if (size_ + n > buf_.size()) Grow(n);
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
    std::size_t Size() const { return size_; }
    void Truncate(std::size_t n) { size_ = std::min(size_, n); }

  private:
    void Grow(std::size_t n) {
        constexpr std::size_t kStep = std::size_t(1) << 16;
        const std::size_t need = size_ + n, capacity = buf_.capacity();
        std::size_t want = std::max(need, buf_.size() + kStep);
        // Within the reserve the step stops at its end; beyond it, double.
        if (want > capacity) want = need <= capacity ? capacity : std::max(need, capacity * 2);
        buf_.resize(want);
    }

    std::string& buf_;
    std::size_t size_;
};

// The change of look from `prev` to `cur`, straight into the output.
void AppendChange(OutputBuffer& out, packed::Attr prev, packed::Attr cur, bool forceReset) {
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
void RepairEdges(const std::uint8_t* row, int width, int& start, int& end, bool& leadingSpace) {
    leadingSpace = start > 0 && gbk::IsLeadAt(row, width, start - 1); // written as a space
    if (gbk::IsLeadAt(row, width, end)) --end;                        // left out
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
    OutputBuffer out(dest);
    const std::size_t outStart = out.Size();
    const int width = page.Width();
    const packed::Attr resetAttr = packed::Reset(options.defaultHighlight);
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, width - 1);
    const int lastRow = std::min(bottom, page.Height() - 1);
    if (width > 0 && lastRow >= top)
        out.Reserve(static_cast<std::size_t>(right - left + 8) * (lastRow - top + 1) * 4);

    packed::Attr prev = resetAttr; // the state the terminal is assumed to be in
    std::size_t lastNonEmptyEnd = outStart;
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
