#include "FlfConverter.h"

#include <algorithm>
#include <cstdint>
#include <sstream>

#include "core/BannerFont.h"
#include "gbk/Gbk.h"

namespace flf {

namespace {

constexpr char kDelimiter = '|';

std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        pos = end + 1;
    }
    return lines;
}

bool IsValidUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<std::uint8_t>(s[i]);
        const std::size_t n = c < 0x80         ? 1
                              : (c >> 5) == 6  ? 2
                              : (c >> 4) == 14 ? 3
                              : (c >> 3) == 30 ? 4
                                               : 0;
        if (n == 0 || i + n > s.size()) return false;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<std::uint8_t>(s[i + k]) & 0xC0) != 0x80) return false;
        i += n;
    }
    return true;
}

// FIGlet files are ASCII, with the odd name in Latin-1 or UTF-8.
std::string ToGbk(std::string_view text) {
    bool ascii = true;
    for (char c : text)
        if (static_cast<std::uint8_t>(c) >= 0x80) ascii = false;
    if (ascii) return std::string(text);
    if (IsValidUtf8(text)) return gbk::FromUtf8(text);
    std::string utf8;
    for (char c : text) {
        const auto b = static_cast<std::uint8_t>(c);
        if (b < 0x80) {
            utf8.push_back(c);
        } else {
            utf8.push_back(static_cast<char>(0xC0 | (b >> 6)));
            utf8.push_back(static_cast<char>(0x80 | (b & 0x3F)));
        }
    }
    return gbk::FromUtf8(utf8);
}

// A row without its end marks: trailing blanks go, then the run of the last
// character, as FIGlet reads its rows.
std::string_view StripEndMarks(std::string_view row) {
    while (!row.empty() && (row.back() == ' ' || row.back() == '\t'))
        row.remove_suffix(1);
    if (row.empty()) return row;
    const char mark = row.back();
    while (!row.empty() && row.back() == mark)
        row.remove_suffix(1);
    return row;
}

struct Header {
    char hardBlank = '$';
    int height = 0;
    int commentLines = 0;
    // How FIGlet sets letters side by side: fitted together (kerning), and
    // then one column more where the touching characters smush, or at full
    // width. `rules` are the smushing rules (1 equal characters, 2 underscores,
    // 4 hierarchy, 8 opposite pairs, 16 big X, 32 hard blanks); none means
    // universal smushing, the visible character winning.
    bool fits = true, smushes = false;
    int rules = 0;
};

bool ParseHeader(std::string_view line, Header& h, std::string& error) {
    if (line.substr(0, 5) != "flf2a" || line.size() < 6) {
        error = "not a FIGlet font (no flf2a signature)";
        return false;
    }
    h.hardBlank = line[5];
    std::istringstream in{std::string(line.substr(6))};
    long height = 0, baseline = 0, maxLength = 0, oldLayout = 0, comments = 0;
    if (!(in >> height >> baseline >> maxLength >> oldLayout >> comments)) {
        error = "the header line lacks its numbers";
        return false;
    }
    if (height < 1 || height > banner::kMaxFontHeight) {
        error = "height " + std::to_string(height) + " is out of range";
        return false;
    }
    if (comments < 0 || comments > 100000) {
        error = "comment line count " + std::to_string(comments) + " is out of range";
        return false;
    }
    h.height = static_cast<int>(height);
    h.commentLines = static_cast<int>(comments);
    // The full layout, when given, says it; else the old one (-1 full width,
    // 0 fitted, above that smushed).
    long direction = 0, fullLayout = -1;
    if (in >> direction >> fullLayout && fullLayout >= 0) {
        h.fits = (fullLayout & (64 | 128)) != 0;
        h.smushes = (fullLayout & 128) != 0;
        h.rules = static_cast<int>(fullLayout & 63);
    } else {
        h.fits = oldLayout >= 0;
        h.smushes = oldLayout > 0;
        h.rules = oldLayout > 0 ? static_cast<int>(oldLayout & 31) : 0;
    }
    return true;
}

// A description line that the profile reader would take for a section header,
// or that would end the description, is set off so it stays text. Control
// bytes become blanks: a lone CR would start a line of its own there, which
// could then be read as a section.
std::string DescriptionLine(std::string_view line) {
    std::string text = ToGbk(line);
    for (char& ch : text)
        if (static_cast<std::uint8_t>(ch) < 0x20 || ch == 0x7F) ch = ' ';
    std::size_t first = text.find_first_not_of(" \t");
    if (first != std::string::npos && text[first] == '[') return "> " + text;
    return text;
}

// FIGlet keeps a glyph's hard blanks as it keeps ink when it fits letters
// together, so letters stay as far apart as their hard blanks make them; the
// banner composer pushes each glyph against the last until spacing - 1
// blanks are left, and its blanks are all plain. For letters and digits set
// side by side, FIGlet's distance is worked out as FIGlet sets them: moved
// together until a row's characters touch (hard blanks count as ink there),
// then, in a smushing font, one column more where every row's touching pair
// smushes by the font's rules. The distance most pairs have, plus one, is the
// spacing that sets them as FIGlet does. Only fonts with hard blanks in their
// glyphs are concerned.
class HardBlankSpacing {
  public:
    HardBlankSpacing(char hardBlank, bool fits, bool smushes, int rules)
        : hardBlank_(hardBlank), fits_(fits), smushes_(smushes), rules_(rules) {}
    void Row(int r, std::string_view row) {
        if (static_cast<std::size_t>(r) >= current_.size()) current_.resize(r + 1);
        Edge& e = current_[r];
        e = Edge{};
        e.width = static_cast<int>(row.size());
        if (row.find(hardBlank_) != std::string_view::npos) hasHardBlanks_ = true;
        // FIGlet's blank is the space alone; tabs became blanks here too.
        const std::string blank = " \t";
        const std::string blankOrHard = blank + hardBlank_;
        const std::size_t solid = row.find_first_not_of(blank);
        if (solid != std::string_view::npos) {
            const std::size_t last = row.find_last_not_of(blank);
            e.solid = true;
            e.solidLead = static_cast<int>(solid);
            e.solidTrail = static_cast<int>(row.size() - 1 - last);
            e.first = row[solid];
            e.last = row[last];
        }
        const std::size_t ink = row.find_first_not_of(blankOrHard);
        if (ink != std::string_view::npos) {
            e.ink = true;
            e.inkLead = static_cast<int>(ink);
            e.inkTrail = static_cast<int>(row.size() - 1 - row.find_last_not_of(blankOrHard));
        }
    }
    void EndGlyph(int code) {
        const bool letterOrDigit = (code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z') ||
                                   (code >= 'a' && code <= 'z');
        if (letterOrDigit) glyphs_.push_back(current_);
        current_.clear();
    }
    struct Finding {
        int apart = 0;   // letter pairs FIGlet sets at least a blank apart
        int pairs = 0;   // letter pairs with ink in a common row
        int typical = 0; // the distance most pairs have
    };
    // Nothing found in a font without hard blanks: the composer then joins
    // what FIGlet joins.
    Finding Find() const {
        Finding f;
        if (!hasHardBlanks_) return f;
        std::vector<int> count;
        for (const auto& a : glyphs_) {
            for (const auto& b : glyphs_) {
                const int d = Distance(a, b);
                if (d < 0) continue;
                ++f.pairs;
                if (d > 0) ++f.apart;
                if (static_cast<std::size_t>(d) >= count.size()) count.resize(d + 1);
                ++count[d];
            }
        }
        if (!count.empty())
            f.typical = static_cast<int>(std::max_element(count.begin(), count.end()) -
                                         count.begin());
        return f;
    }

  private:
    struct Edge {
        int width = 0;
        bool solid = false, ink = false;
        int solidLead = 0, solidTrail = 0, inkLead = 0, inkTrail = 0;
        char first = 0, last = 0; // the outermost characters that are not blank
    };

    static int Width(const std::vector<Edge>& glyph) { return glyph.empty() ? 0 : glyph[0].width; }

    // Whether the touching characters `l` (of the left glyph) and `r` smush
    // into one column, by the font's rules; neither is a blank.
    bool Smushes(char l, char r, int leftWidth, int rightWidth) const {
        if (!smushes_ || leftWidth < 2 || rightWidth < 2) return false;
        if (rules_ == 0) return true; // universal: one of the two always shows
        const char h = hardBlank_;
        if ((rules_ & 32) && l == h && r == h) return true;
        if (l == h || r == h) return false;
        if ((rules_ & 1) && l == r) return true;
        const std::string_view lowLineOk = "|/\\[]{}()<>";
        if ((rules_ & 2) && ((l == '_' && lowLineOk.find(r) != std::string_view::npos) ||
                             (r == '_' && lowLineOk.find(l) != std::string_view::npos)))
            return true;
        if (rules_ & 4) {
            const std::string_view classes[] = {"|", "/\\", "[]", "{}", "()", "<>"};
            int cl = -1, cr = -1;
            for (int i = 0; i < 6; ++i) {
                if (classes[i].find(l) != std::string_view::npos) cl = i;
                if (classes[i].find(r) != std::string_view::npos) cr = i;
            }
            if (cl >= 0 && cr >= 0 && cl != cr) return true;
        }
        if (rules_ & 8) {
            const std::string pair{l, r};
            for (const char* p : {"[]", "][", "{}", "}{", "()", ")("})
                if (pair == p) return true;
        }
        if (rules_ & 16) {
            const std::string pair{l, r};
            for (const char* p : {"/\\", "\\/", "><"})
                if (pair == p) return true;
        }
        return false;
    }

    // The columns FIGlet overlaps `b` with `a` set first: for each row, the
    // blanks between their touching characters, one more where the two smush;
    // where that row of `a` is blank, the whole of it. `a` set first has lost
    // the blank columns all its rows begin with. The smallest, at most the
    // width of `b`.
    int Overlap(const std::vector<Edge>& a, const std::vector<Edge>& b) const {
        if (!fits_) return 0;
        const int widthA = Width(a), widthB = Width(b);
        int trimmed = widthA;
        for (const Edge& e : a)
            trimmed = std::min(trimmed, e.solid ? e.solidLead : e.width);
        int overlap = widthB;
        for (std::size_t r = 0; r < a.size() && r < b.size(); ++r) {
            const Edge& left = a[r];
            const Edge& right = b[r];
            const int lead = right.solid ? right.solidLead : right.width;
            int amount;
            if (!left.solid)
                amount = lead + left.width - trimmed;
            else if (!right.solid)
                amount = lead + left.solidTrail;
            else
                amount = lead + left.solidTrail +
                         (Smushes(left.last, right.first, widthA, widthB) ? 1 : 0);
            overlap = std::min(overlap, amount);
        }
        return std::max(overlap, 0);
    }

    // The fewest blanks between the ink of `a` and `b` in one row once FIGlet
    // has set them (0 where they touch or overlap); -1 when no row holds ink
    // of both.
    int Distance(const std::vector<Edge>& a, const std::vector<Edge>& b) const {
        const int shift = Overlap(a, b);
        bool found = false;
        int nearest = 0;
        for (std::size_t r = 0; r < a.size() && r < b.size(); ++r) {
            if (!a[r].ink || !b[r].ink) continue;
            // Below zero where smushing merged or overlapped their ink.
            const int d = a[r].inkTrail + b[r].inkLead - shift;
            if (!found || d < nearest) nearest = d;
            found = true;
        }
        return found ? std::max(nearest, 0) : -1;
    }

    char hardBlank_;
    bool fits_, smushes_;
    int rules_;
    std::vector<Edge> current_;
    std::vector<std::vector<Edge>> glyphs_;
    bool hasHardBlanks_ = false;
};

} // namespace

Conversion ConvertFlf(std::string_view flf, const std::string& name) {
    Conversion c;
    const std::vector<std::string_view> lines = SplitLines(flf);
    if (lines.empty()) {
        c.error = "empty file";
        return c;
    }
    Header h;
    if (!ParseHeader(lines[0], h, c.error)) return c;
    if (static_cast<std::size_t>(h.commentLines) + 1 > lines.size()) {
        c.error = "the file ends inside its comment lines";
        return c;
    }

    std::string out;
    auto put = [&out](std::string_view line) {
        out.append(line);
        out.append("\r\n");
    };
    put("; banner font converted by flf2fnt");
    put("FIGlet font \"" + ToGbk(name) + "\", converted for the banner editor.");
    // The fonts allow changes when the modifier signs a comment line.
    put("Modified: converted to a banner font by flf2fnt of Cellscribe.");
    put("Licence of the FIGlet distribution: BSD-3-clause.");
    put("");
    for (int i = 1; i <= h.commentLines; ++i)
        put(DescriptionLine(lines[i]));
    put("[##]");
    put("[setting]");
    put("fontheight=" + std::to_string(h.height));
    put("minspace=-3");

    std::size_t at = static_cast<std::size_t>(h.commentLines) + 1;
    HardBlankSpacing spacing(h.hardBlank, h.fits, h.smushes, h.rules);
    for (int code = 32; code <= 126; ++code, at += h.height) {
        const std::string character(1, static_cast<char>(code));
        if (at + h.height > lines.size()) {
            c.warnings.push_back("the file ends before the glyph of '" + character + "'");
            break;
        }
        std::vector<std::string> rows;
        std::size_t bytes = 0;
        std::string problem;
        for (int r = 0; r < h.height; ++r) {
            // Blanks are settled on FIGlet's own bytes, before conversion
            // makes trail bytes that could equal the hard blank.
            std::string raw(StripEndMarks(lines[at + r]));
            spacing.Row(r, raw);
            for (char& ch : raw) {
                if (ch == h.hardBlank || ch == '\t') ch = ' ';
                if (code == ' ' && ch == ' ') ch = '#';
            }
            const std::string row = ToGbk(raw);
            if (row.find('=') != std::string::npos) problem = "a row holds '='";
            rows.push_back(kDelimiter + row + kDelimiter);
            bytes += rows.back().size() + 1;
        }
        if (bytes > banner::kGlyphListBytes) problem = "its rows exceed the glyph size limit";
        if (!problem.empty()) {
            c.warnings.push_back("glyph '" + character + "' left out: " + problem);
            continue;
        }
        put("[" + banner::GlyphSectionName(character) + "]");
        for (const std::string& row : rows)
            put(row);
        spacing.EndGlyph(code);
    }
    // At spacing 1 the composer leaves no blank between the nearest ink of
    // two letters; spacing 2 leaves one.
    if (const HardBlankSpacing::Finding f = spacing.Find(); f.apart > 0) {
        std::string w = "hard blanks became blanks: at spacing 1, " + std::to_string(f.apart) +
                        " of " + std::to_string(f.pairs) +
                        " letter pairs touch that FIGlet sets apart; spacing 2 keeps them apart";
        // A smushing font sets most letters touching: spacing 1 is then the
        // one that looks like FIGlet, 2 the one that keeps every pair apart.
        if (f.typical + 1 != 2)
            w += ", spacing " + std::to_string(f.typical + 1) +
                 " sets most as far apart as FIGlet does";
        c.warnings.push_back(w);
    }
    c.font = std::move(out);
    c.ok = true;
    return c;
}

} // namespace flf
