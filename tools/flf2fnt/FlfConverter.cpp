#include "FlfConverter.h"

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
    return true;
}

// A description line that the profile reader would take for a section header,
// or that would end the description, is set off so it stays text.
std::string DescriptionLine(std::string_view line) {
    std::string text = ToGbk(line);
    std::size_t first = text.find_first_not_of(" \t");
    if (first != std::string::npos && text[first] == '[') return "> " + text;
    return text;
}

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
    }
    c.font = std::move(out);
    c.ok = true;
    return c;
}

} // namespace flf
