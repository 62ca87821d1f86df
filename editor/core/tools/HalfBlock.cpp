#include "tools/HalfBlock.h"

#include <vector>

#include "codepage/CodePage.h"
#include "page/AnsiPage.h"
#include "page/UndoLog.h"
#include "tools/PartnerCell.h"

namespace halfblock {
namespace {

// The block characters of a code page; upperLead 0 where the page has none.
struct Blocks {
    std::uint8_t lowerLead, lowerTrail;
    std::uint8_t fullLead, fullTrail;
    std::uint8_t upperLead;
};

Blocks BlocksOf(int codePage) {
    switch (codePage) {
    case codepage::kCp437: return {0xDC, 0, 0xDB, 0, 0xDF};
    case codepage::kBig5: return {0xA2, 0x65, 0xA2, 0x69, 0};
    default: return {0xA8, 0x7B, 0xA8, 0x80, 0};
    }
}

enum class Shape { Blank, Lower, Upper, Full };

Shape ShapeAt(const CAnsiPage& page, int column, int row) {
    const Blocks b = BlocksOf(page.CodePage());
    const std::uint8_t lead = page.Byte(column, row);
    const bool wide = b.lowerTrail != 0;
    const std::uint8_t trail =
        wide && column + 1 < page.Width() ? page.Byte(column + 1, row) : std::uint8_t(0);
    if (!wide || page.IsLeadCell(column, row)) {
        if (lead == b.lowerLead && trail == b.lowerTrail) return Shape::Lower;
        if (lead == b.fullLead && trail == b.fullTrail) return Shape::Full;
        if (!wide && lead == b.upperLead) return Shape::Upper;
    }
    return Shape::Blank;
}

void SetColour(CellAttr& a, bool text, int colour) {
    if (text) {
        a.foreground = colour & 7;
        a.bold = colour >= 8 ? 1 : 0;
    } else {
        a.background = colour & 7;
    }
}

} // namespace

int PixelWidth(int codePage) {
    return BlocksOf(codePage).lowerTrail != 0 ? 2 : 1;
}

int PixelColumns(const CAnsiPage& page) {
    return page.Width() / PixelWidth(page.CodePage());
}

int PixelRows(const CAnsiPage& page) {
    return page.Height() * 2;
}

Halves Read(const CAnsiPage& page, int column, int row) {
    const CellAttr a = page.Attr(column, row);
    const int text = TextColourIndex(a);
    const int back = BackgroundColourIndex(a, false);
    switch (ShapeAt(page, column, row)) {
    case Shape::Lower: return {back, text};
    case Shape::Upper: return {text, back};
    case Shape::Full: return {text, text};
    case Shape::Blank: break;
    }
    return {back, back};
}

Glyph Compose(int codePage, Halves h, const CellAttr& base) {
    const Blocks b = BlocksOf(codePage);
    Glyph g;
    g.attr = base;
    g.attr.blink = g.attr.underline = g.attr.reverse = g.attr.inverted = 0;
    if (h.upper == h.lower) {
        if (h.upper < 8) {
            g.lead = ' ';
            g.trail = b.lowerTrail ? ' ' : 0;
            g.attr.background = h.upper;
        } else {
            g.lead = b.fullLead;
            g.trail = b.fullTrail;
            SetColour(g.attr, true, h.upper);
        }
        return g;
    }
    if (h.upper >= 8 && h.lower < 8 && b.upperLead != 0) {
        g.lead = b.upperLead;
        SetColour(g.attr, true, h.upper);
        SetColour(g.attr, false, h.lower);
        return g;
    }
    g.lead = b.lowerLead;
    g.trail = b.lowerTrail;
    SetColour(g.attr, true, h.lower);
    SetColour(g.attr, false, h.upper);
    return g;
}

int ColourAt(const CAnsiPage& page, int px, int py) {
    if (px < 0 || py < 0 || px >= PixelColumns(page) || py >= PixelRows(page)) return -1;
    const Halves h = Read(page, px * PixelWidth(page.CodePage()), py / 2);
    return py % 2 ? h.lower : h.upper;
}

CellRect Paint(CAnsiPage& page, int px, int py, int colour) {
    if (px < 0 || py < 0 || px >= PixelColumns(page) || py >= PixelRows(page)) return {};
    const int width = PixelWidth(page.CodePage());
    const int x = px * width;
    const int y = py / 2;
    Halves h = Read(page, x, y);
    (py % 2 ? h.lower : h.upper) = colour & 15;
    const Glyph g = Compose(page.CodePage(), h, page.Attr(x, y));
    const bool splitsLeft = PartnerCell(page, x, y) >= 0 && PartnerCell(page, x, y) < x;
    const bool unchanged =
        !splitsLeft && page.Byte(x, y) == g.lead && page.Attr(x, y) == g.attr &&
        (width == 1 || (page.Byte(x + 1, y) == g.trail && page.Attr(x + 1, y) == g.attr));
    if (unchanged) return {};
    // The characters the pixel cuts into lose their other halves.
    int left = x, right = x + width - 1;
    const int before = PartnerCell(page, x, y);
    if (before >= 0 && before < x) left = before;
    const int after = PartnerCell(page, right, y);
    if (after > right) right = after;
    CUndoLog& log = page.UndoLog();
    for (int c = left; c <= right; ++c)
        log.RecordCell(c, y);
    if (left < x) page.SetByte(left, y, ' ');
    if (right > x + width - 1) page.SetByte(right, y, ' ');
    page.SetCell(x, y, g.lead, g.attr);
    if (width == 2) page.SetCell(x + 1, y, g.trail, g.attr);
    return CellRect{left, y, right, y};
}

CellRect FillPixels(CAnsiPage& page, int px, int py, int colour) {
    const int from = ColourAt(page, px, py);
    colour &= 15;
    if (from < 0 || from == colour) return {};
    const int columns = PixelColumns(page), rows = PixelRows(page);
    std::vector<bool> seen(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows));
    std::vector<std::pair<int, int>> todo{{px, py}};
    seen[static_cast<std::size_t>(py) * columns + px] = true;
    CellRect changed;
    while (!todo.empty()) {
        const auto [x, y] = todo.back();
        todo.pop_back();
        changed = changed.United(Paint(page, x, y, colour));
        const std::pair<int, int> next[] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
        for (const auto& [nx, ny] : next) {
            if (nx < 0 || ny < 0 || nx >= columns || ny >= rows) continue;
            const std::size_t i = static_cast<std::size_t>(ny) * columns + nx;
            if (seen[i] || ColourAt(page, nx, ny) != from) continue;
            seen[i] = true;
            todo.push_back({nx, ny});
        }
    }
    return changed;
}

} // namespace halfblock
