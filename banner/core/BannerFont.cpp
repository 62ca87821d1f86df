#include "core/BannerFont.h"

#include <cstdint>

#include "textfile/TextFile.h"

namespace banner {

namespace {

// The description runs from the second line to the line "[##]".
std::string ReadDescription(std::string_view bytes) {
    std::string out;
    std::size_t pos = 0, lineNo = 0;
    while (pos < bytes.size()) {
        std::size_t end = bytes.find('\n', pos);
        if (end == std::string_view::npos) end = bytes.size();
        std::string_view line = bytes.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        pos = end + 1;
        if (lineNo++ == 0) continue;
        if (line == "[##]") break;
        out.append(line);
        out.append("\r\n");
    }
    if (!out.empty()) out.resize(out.size() - 2);
    return out;
}

// A whole number with optional blanks around it and an optional sign.
bool ParseWhole(std::string_view text, int& value) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty() || text.size() > 9) return false;
    long v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    value = static_cast<int>(negative ? -v : v);
    return true;
}

} // namespace

bool CBannerFont::Load(const std::string& path, std::string* reason) {
    std::string bytes;
    if (textfile::ReadFileBytes(path, bytes, profile::kMaxProfileBytes, reason) !=
        textfile::ReadStatus::Ok) {
        Parse({});
        return false;
    }
    return Parse(bytes);
}

bool CBannerFont::Parse(std::string_view bytes) {
    description_.clear();
    height_ = 0;
    if (!profile_.Parse(bytes)) return false;
    description_ = ReadDescription(bytes);
    int h = 0;
    const auto text = profile_.Find("setting", "fontheight");
    if (text && ParseWhole(*text, h) && h > 0 && h <= kMaxFontHeight) height_ = h;
    return true;
}

std::string CBannerFont::MinSpace() const {
    return profile_.GetString("setting", "minspace", "-3");
}

std::vector<std::string> CBannerFont::Glyph(std::string_view character) const {
    std::vector<std::string> rows;
    // Section names are trimmed, so "~" and a tab or a line break would find
    // the space's glyph.
    if (character.empty() || static_cast<std::uint8_t>(character[0]) < 0x20) return rows;
    std::size_t used = 0;
    for (const std::string& line : profile_.Keys(GlyphSectionName(character))) {
        if (line.size() < 2) break;
        used += line.size() + 1;
        if (used > kGlyphListBytes) break;
        rows.push_back(line.substr(1, line.size() - 2));
    }
    return rows;
}

std::string GlyphSectionName(std::string_view character) {
    if (character.empty()) return "~";
    // Double-byte characters have negative codes; a single byte is its value.
    const bool doubleByte =
        character.size() >= 2 && static_cast<std::uint8_t>(character[0]) >= 0x81;
    const int code = doubleByte ? -1 : static_cast<std::uint8_t>(character[0]);
    return (code <= 96 ? "~" : "~~") + std::string(character);
}

} // namespace banner
