#include "edit/Flip.h"

#include <algorithm>
#include <vector>

#include "codepage/CodePage.h"
#include "gbk/Gbk.h"
#include "page/AnsiPage.h"
#include "page/UndoLog.h"

namespace {

unsigned KeyOf(std::string_view c) {
    unsigned key = static_cast<std::uint8_t>(c[0]);
    if (c.size() == 2) key = (key << 8) | static_cast<std::uint8_t>(c[1]) | 0x10000u;
    return key;
}

bool ClampToPage(const CAnsiPage& page, CellRect& r) {
    if (!page.HasRows()) return false;
    if (r.left > r.right) std::swap(r.left, r.right);
    if (r.top > r.bottom) std::swap(r.top, r.bottom);
    r.left = std::max(r.left, 0);
    r.top = std::max(r.top, 0);
    r.right = std::min(r.right, page.Width() - 1);
    r.bottom = std::min(r.bottom, page.Height() - 1);
    return r.left <= r.right && r.top <= r.bottom;
}

// Characters of bytes [from, to] of a row, walked from `from` (a character start).
std::vector<std::string_view> SplitCharacters(int codePage, const std::uint8_t* row, int from,
                                              int to) {
    std::vector<std::string_view> chars;
    const char* p = reinterpret_cast<const char*>(row);
    int x = from;
    while (x <= to) {
        std::size_t len =
            codepage::CharLength(codePage, row + x, static_cast<std::size_t>(to - x + 1));
        chars.emplace_back(p + x, len);
        x += static_cast<int>(len);
    }
    return chars;
}

std::string Utf8Of(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
    return out;
}

// One character in `codePage`'s bytes, or "" when the code page lacks it or
// would not give it back as itself. The control pictures of CP437 (►◄↑↓)
// count only in the code page's own pairs.
std::string EncodeOne(int codePage, char32_t c, bool pictures) {
    if (c >= 0xD800 && c <= 0xDFFF) return std::string();
    const std::string utf8 = Utf8Of(c);
    if (utf8.empty()) return std::string();
    std::size_t replaced = 0;
    std::string bytes = codepage::FromUtf8(codePage, utf8, &replaced, pictures);
    if (replaced != 0 || bytes.empty() || bytes.size() > 2) return std::string();
    const auto* b = reinterpret_cast<const std::uint8_t*>(bytes.data());
    if (codepage::CharLength(codePage, b, bytes.size()) != bytes.size()) return std::string();
    if (codepage::ToUtf8(codePage, bytes) != utf8) return std::string();
    return bytes;
}

// CP437's own mirror images, first half against second half.
constexpr char32_t kCp437Horizontal[] =
    U"/(<[{\u258C\u250C\u2514\u251C\u2554\u255A\u2560\u2552\u2558\u255E\u2553\u2559\u255F\u00AB\u2310\u25BA\u2192\u2264"
    U"\\)>]}\u2590\u2510\u2518\u2524\u2557\u255D\u2563\u2555\u255B\u2561\u2556\u255C\u2562\u00BB\u00AC\u25C4\u2190\u2265";
constexpr char32_t kCp437Vertical[] =
    U"\u2580\u250C\u2510\u252C\u2554\u2557\u2566\u2552\u2555\u2553\u2556\u2564\u2565/\u2191\u25B2\u2320"
    U"\u2584\u2514\u2518\u2534\u255A\u255D\u2569\u2558\u255B\u2559\u255C\u2567\u2568\\\u2193\u25BC\u2321";

} // namespace

std::u32string_view MirrorPairs(int codePage, bool horizontal) {
    if (codePage != codepage::kCp437) return {};
    return horizontal ? std::u32string_view(kCp437Horizontal)
                      : std::u32string_view(kCp437Vertical);
}

bool CFlipTable::Parse(std::string_view gbkTable, int codePage, std::u32string_view ownPairs) {
    partners_.clear();
    std::u16string units = gbk::ToUtf16(gbkTable);
    symmetric_ = units.size() % 2 == 0;
    if (!symmetric_) return false;
    if (codePage != codepage::kGbk) {
        // The code page's own pairs first, so they decide their characters.
        const std::size_t ownHalf = ownPairs.size() / 2;
        for (std::size_t j = 0; j < ownHalf; ++j) {
            const std::string a = EncodeOne(codePage, ownPairs[j], true);
            const std::string b = EncodeOne(codePage, ownPairs[j + ownHalf], true);
            if (a.empty() || b.empty() || a.size() != b.size()) continue;
            partners_.emplace(KeyOf(a), b);
            partners_.emplace(KeyOf(b), a);
        }
    }
    const std::size_t half = units.size() / 2;
    std::vector<std::string> encoded;
    encoded.reserve(units.size());
    for (char16_t u : units) {
        if (codePage != codepage::kGbk) {
            encoded.push_back(EncodeOne(codePage, u, false));
            continue;
        }
        std::u16string one(1, u);
        std::string bytes = gbk::FromUtf16(one);
        // A unit that does not come back as itself (a byte the table's code
        // page cannot show) would stand for '?' and must not pair.
        if (bytes.empty() || bytes.size() > 2 || gbk::ToUtf16(bytes) != one) bytes.clear();
        encoded.push_back(std::move(bytes));
    }
    for (std::size_t j = 0; j < units.size(); ++j) {
        const std::string& self = encoded[j];
        const std::string& partner = encoded[j < half ? j + half : j - half];
        if (self.empty()) continue;
        // emplace keeps the first occurrence.
        partners_.emplace(KeyOf(self), partner.size() == self.size() ? partner : self);
    }
    return true;
}

std::string_view CFlipTable::Partner(std::string_view character) const {
    if (character.empty() || character.size() > 2) return character;
    auto it = partners_.find(KeyOf(character));
    return it == partners_.end() ? character : std::string_view(it->second);
}

FlipStatus FlipHorizontal(CAnsiPage& page, CellRect sel, std::string_view gbkTable, int caretX,
                          int caretY) {
    const int codePage = page.CodePage();
    CFlipTable table;
    if (!table.Parse(gbkTable, codePage, MirrorPairs(codePage, true))) return FlipStatus::OddTable;
    if (!ClampToPage(page, sel)) return FlipStatus::Done;
    CUndoLog& undo = page.UndoLog();
    undo.BeginStep(caretX, caretY);
    const int width = page.Width();
    std::string reversed;
    for (int r = sel.top; r <= sel.bottom; ++r) {
        int start = sel.left;
        int end = sel.right;
        if (start > 0 && page.IsLeadCell(start - 1, r)) --start;
        // A lone lead byte in the last column has no trail to take in.
        if (end < width - 1 && page.IsLeadCell(end, r)) ++end;
        std::uint8_t* row = page.TextRow(r);
        std::vector<std::string_view> chars = SplitCharacters(codePage, row, start, end);
        reversed.clear();
        for (auto it = chars.rbegin(); it != chars.rend(); ++it) {
            // A lone lead byte (only ever in the last column) moved left would
            // pair with the byte after it and make a character of two strangers.
            if (it->size() == 1 &&
                codepage::OpensTwoByte(codePage, static_cast<std::uint8_t>((*it)[0])))
                reversed += ' ';
            else
                reversed += table.Partner(*it);
        }
        undo.RecordRect(start, r, end, r);
        // Every partner has its character's width, so the byte length holds.
        std::copy(reversed.begin(), reversed.end(), row + start);
        CAnsiPage::PackedAttr* attrs = page.AttrRow(r);
        std::reverse(attrs + start, attrs + end + 1);
    }
    return FlipStatus::Done;
}

FlipStatus FlipVertical(CAnsiPage& page, CellRect sel, std::string_view gbkTable, int caretX,
                        int caretY) {
    const int codePage = page.CodePage();
    CFlipTable table;
    if (!table.Parse(gbkTable, codePage, MirrorPairs(codePage, false))) return FlipStatus::OddTable;
    if (!ClampToPage(page, sel)) return FlipStatus::Done;
    CUndoLog& undo = page.UndoLog();
    undo.BeginStep(caretX, caretY);
    undo.RecordRect(sel.left, sel.top, sel.right, sel.bottom);
    const int width = page.Width();
    const int rows = sel.bottom - sel.top + 1;
    for (int r = sel.top; r <= sel.bottom; ++r) {
        std::uint8_t* row = page.TextRow(r);
        const bool moves = rows % 2 == 0 || r != sel.top + rows / 2;
        int from = sel.left;
        int to = sel.right;
        // Characters cut by an edge: their bytes stay out of the transform.
        if (from > 0 && page.IsLeadCell(from - 1, r)) {
            if (moves) row[from - 1] = row[from] = ' ';
            ++from;
        }
        if (to < width - 1 && page.IsLeadCell(to, r)) {
            if (moves) row[to] = row[to + 1] = ' ';
            --to;
        }
        if (from > to) continue;
        std::vector<std::string_view> chars = SplitCharacters(codePage, row, from, to);
        std::string mapped;
        mapped.reserve(static_cast<std::size_t>(to - from + 1));
        for (std::string_view c : chars)
            mapped += table.Partner(c);
        std::copy(mapped.begin(), mapped.end(), row + from);
    }
    const int n = sel.right - sel.left + 1;
    for (int k = 0; k < rows / 2; ++k) {
        std::uint8_t* a = page.TextRow(sel.top + k) + sel.left;
        std::uint8_t* b = page.TextRow(sel.bottom - k) + sel.left;
        std::swap_ranges(a, a + n, b);
        CAnsiPage::PackedAttr* aa = page.AttrRow(sel.top + k) + sel.left;
        CAnsiPage::PackedAttr* ba = page.AttrRow(sel.bottom - k) + sel.left;
        std::swap_ranges(aa, aa + n, ba);
    }
    return FlipStatus::Done;
}
