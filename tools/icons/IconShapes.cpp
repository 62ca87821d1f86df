#include "IconShapes.h"

#include <cstdio>

namespace icons {

namespace {
// The terminal palette's colours the icons use.
constexpr unsigned kBlack = 0x1c1c1c, kFrame = 0x5a5a5a, kRed = 0xcd3131, kGreen = 0x0dbc79,
                   kYellow = 0xe5e510, kBlue = 0x2472c8, kMagenta = 0xbc3fbc, kCyan = 0x11a8cd,
                   kWhite = 0xe5e5e5;
} // namespace

std::vector<Icon> ProgramIcons() {
    // A screen of character cells with a coloured picture and the caret.
    Icon editor{"cellscribe",
                {{0, 1, 16, 14, kFrame}, {1, 2, 14, 12, kBlack},
                 {2, 3, 2, 2, kRed},     {4, 3, 2, 2, kYellow},  {6, 3, 2, 2, kGreen},
                 {8, 3, 2, 2, kCyan},    {10, 3, 2, 2, kBlue},   {12, 3, 2, 2, kMagenta},
                 {2, 6, 4, 2, kWhite},   {7, 6, 2, 2, kWhite},   {10, 6, 4, 2, kWhite},
                 {2, 9, 6, 2, kCyan},    {9, 9, 5, 2, kBlue},    {2, 12, 1, 1, kWhite},
                 {3, 12, 3, 1, kYellow}}};
    // Rows of escapes pressed into shorter ones.
    Icon optimiser{"slimcode",
                   {{0, 1, 16, 14, kFrame}, {1, 2, 14, 12, kBlack},
                    {2, 3, 12, 2, kRed},    {2, 6, 9, 2, kYellow},
                    {2, 9, 6, 2, kGreen},   {2, 12, 3, 1, kCyan}}};
    return {editor, optimiser};
}

std::string Svg(const Icon& icon) {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"128\" height=\"128\" "
                      "viewBox=\"0 0 16 16\">\n";
    for (const Cell& c : icon.cells) {
        char rect[160];
        std::snprintf(rect, sizeof rect,
                      "  <rect x=\"%d\" y=\"%d\" width=\"%d\" height=\"%d\" fill=\"#%06x\"/>\n",
                      c.x, c.y, c.w, c.h, c.rgb);
        out += rect;
    }
    out += "</svg>\n";
    return out;
}

} // namespace icons
