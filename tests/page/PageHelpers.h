// Small helpers for page tests: build pages and read rows back as strings.
#pragma once

#include <string>

#include "page/AnsiPage.h"

inline std::string RowText(const CAnsiPage& page, int row) {
    return std::string(reinterpret_cast<const char*>(page.TextRow(row)), page.Width());
}

inline void PutText(CAnsiPage& page, int column, int row, const std::string& bytes,
                    const CellAttr& attr = CellAttr()) {
    for (std::size_t i = 0; i < bytes.size(); ++i)
        page.SetCell(column + static_cast<int>(i), row, static_cast<std::uint8_t>(bytes[i]), attr);
}

inline CellAttr Colours(int foreground, int background, int bold = 0) {
    CellAttr a;
    a.foreground = foreground;
    a.background = background;
    a.bold = bold;
    return a;
}
