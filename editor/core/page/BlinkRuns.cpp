#include "page/BlinkRuns.h"

#include "page/PackedAttr.h"

namespace {

CellRect InPage(const CAnsiPage& page, const CellRect& area) {
    if (!page.HasRows()) return CellRect{};
    return area.Intersected(CellRect{0, 0, page.Width() - 1, page.Height() - 1});
}

} // namespace

std::vector<CellRect> BlinkRuns(const CAnsiPage& page, const CellRect& area) {
    std::vector<CellRect> runs;
    const CellRect r = InPage(page, area);
    for (int row = r.top; !r.IsEmpty() && row <= r.bottom; ++row) {
        const CAnsiPage::PackedAttr* attrs = page.AttrRow(row);
        int column = r.left;
        while (column <= r.right) {
            if (!(attrs[column] & packed::kBlink)) {
                ++column;
                continue;
            }
            int first = column;
            while (column <= r.right && (attrs[column] & packed::kBlink))
                ++column;
            int last = column - 1;
            if (first > 0 && page.IsLeadCell(first - 1, row)) --first;
            if (last < page.Width() - 1 && page.IsLeadCell(last, row)) ++last;
            // A widened end may reach the run before it on the row.
            if (!runs.empty() && runs.back().top == row && runs.back().right >= first - 1)
                runs.back().right = last;
            else
                runs.push_back(CellRect{first, row, last, row});
        }
    }
    return runs;
}

bool HasBlinkingCell(const CAnsiPage& page, const CellRect& area) {
    const CellRect r = InPage(page, area);
    for (int row = r.top; !r.IsEmpty() && row <= r.bottom; ++row) {
        const CAnsiPage::PackedAttr* attrs = page.AttrRow(row);
        for (int column = r.left; column <= r.right; ++column)
            if (attrs[column] & packed::kBlink) return true;
    }
    return false;
}
