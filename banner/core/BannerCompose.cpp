#include "core/BannerCompose.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "gbk/Gbk.h"

namespace banner {

namespace {

// Lines are kept as one unit per GBK character (a byte, or lead << 8 | trail),
// since shifts count characters, not bytes.
using Line = std::u16string;

constexpr char16_t kBlank = u' ';
// Stands for the space glyph's "#" marks: ink while composing, a blank after.
constexpr char16_t kPlaceholder = 8;

Line Decode(std::string_view bytes) {
    Line out;
    const auto* p = reinterpret_cast<const std::uint8_t*>(bytes.data());
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t n = gbk::CharLength(p + i, bytes.size() - i);
        out.push_back(n == 2 ? char16_t(p[i] << 8 | p[i + 1]) : char16_t(p[i]));
        i += n;
    }
    return out;
}

void Encode(const Line& line, std::string& out) {
    for (char16_t u : line) {
        if (u > 0xFF) out.push_back(static_cast<char>(u >> 8));
        out.push_back(u == kPlaceholder ? ' ' : static_cast<char>(u & 0xFF));
    }
}

std::size_t TrailingBlanks(const Line& line) {
    std::size_t n = 0;
    while (n < line.size() && line[line.size() - 1 - n] == kBlank)
        ++n;
    return n;
}

std::size_t LeadingBlanks(const Line& g) {
    std::size_t n = 0;
    while (n < g.size() && g[n] == kBlank)
        ++n;
    return n;
}

} // namespace

std::string ComposeBanner(const CBannerFont& font, std::string_view text, int spacing) {
    spacing = std::clamp(spacing, -kMaxSpacing, kMaxSpacing);
    const int height = font.FontHeight();
    std::vector<Line> lines(static_cast<std::size_t>(height) + 1);
    std::vector<std::size_t> width(lines.size());

    const auto* p = reinterpret_cast<const std::uint8_t*>(text.data());
    std::size_t position = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = gbk::CharLength(p + i, text.size() - i);
        const std::string_view character = text.substr(i, n);
        i += n;
        ++position;

        const std::vector<std::string> rows = font.Glyph(character);
        if (rows.empty()) continue;
        const bool isSpace = character == " ";

        long long gap = 65535;
        for (int r = 1; r <= height; ++r) {
            Line& line = lines[r];
            const std::size_t t = TrailingBlanks(line);
            width[r] = line.size() - t;
            // A glyph with fewer rows than the font adds nothing to the rest.
            if (static_cast<std::size_t>(r) > rows.size()) continue;
            Line g = Decode(rows[r - 1]);
            gap = std::min<long long>(gap, static_cast<long long>(t + LeadingBlanks(g)));
            if (isSpace) std::replace(g.begin(), g.end(), u'#', kPlaceholder);
            line += g;
        }

        if (position == 1) continue;
        // Glyphs end up spacing - 1 blanks apart at their nearest ink: shift 1
        // keeps the junction as it is, a larger shift removes shift - 1 blanks,
        // a smaller one inserts 1 - shift. (Inserting only -shift, and nothing
        // at shift 0, would set glyphs that are drawn close one blank nearer
        // than the rest, so a wider spacing could leave them touching.)
        const long long shift = gap - spacing + 2;
        for (int r = 1; r <= height; ++r) {
            Line& line = lines[r];
            if (shift < 1) {
                line.insert(width[r], static_cast<std::size_t>(1 - shift), kBlank);
            } else if (shift > 1) {
                const std::size_t remove = std::min<std::size_t>(
                    static_cast<std::size_t>(shift - 1), line.size() - width[r]);
                line.erase(width[r], remove);
            }
        }
    }

    std::string out;
    for (std::size_t r = 0; r < lines.size(); ++r) {
        if (r > 0) out += "\r\n";
        Encode(lines[r], out);
    }
    return out;
}

} // namespace banner
