// The programs' icons as a few coloured cells on a 16 x 16 grid: one
// description from which both the scalable icon and the bitmaps are made.
#pragma once

#include <string>
#include <vector>

namespace icons {

struct Cell {
    int x, y, w, h; // in grid units
    unsigned rgb;   // 0xRRGGBB
};

struct Icon {
    std::string name; // the icon's theme name: "cellscribe"
    std::vector<Cell> cells;
};

// The editor's and the optimiser's icons.
std::vector<Icon> ProgramIcons();

// The scalable form.
std::string Svg(const Icon& icon);

} // namespace icons
