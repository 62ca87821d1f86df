#include "ScreenModel.h"

#include <cstdlib>

namespace slimtest {

ScreenModel::ScreenModel(std::string_view t, bool plainStart) {
    if (plainStart) pen_.intensity = 0;
    std::size_t i = 0;
    while (i < t.size()) {
        const unsigned char c = static_cast<unsigned char>(t[i]);
        if (c == 27 && i + 1 < t.size() && t[i + 1] == '[') {
            std::size_t j = i + 2;
            while (j < t.size() && !std::isalpha(static_cast<unsigned char>(t[j])))
                ++j;
            if (j < t.size() && t[j] == 'm') Sgr(t.substr(i + 2, j - i - 2));
            i = j + 1;
        } else if (c == '\r') {
            x_ = 0;
            ++i;
        } else if (c == '\n') {
            ++y_;
            ++i;
        } else if (c >= 0x81 && i + 1 < t.size()) {
            Put(std::string(t.substr(i, 2)));
            i += 2;
        } else {
            Put(std::string(1, static_cast<char>(c)));
            ++i;
        }
    }
}

void ScreenModel::Sgr(std::string_view params) {
    std::vector<int> values;
    std::string cur;
    for (char c : std::string(params) + ";") {
        if (c == ';') {
            values.push_back(cur.empty() ? 0 : std::atoi(cur.c_str()));
            cur.clear();
        } else {
            cur += c;
        }
    }
    for (int v : values) {
        if (v == 0) {
            pen_.fg = 37;
            pen_.bg = 40;
            pen_.intensity = 0;
            pen_.blink = pen_.underline = false;
        } else if (v == 1) {
            pen_.intensity = 1;
        } else if (v == 4) {
            pen_.underline = true;
        } else if (v == 5) {
            pen_.blink = true;
        } else if (v >= 30 && v <= 37) {
            pen_.fg = v;
        } else if (v >= 40 && v <= 47) {
            pen_.bg = v;
        }
    }
}

void ScreenModel::Put(std::string glyph) {
    const bool wide = glyph.size() == 2;
    Cell cell = pen_;
    cell.glyph = std::move(glyph);
    rows_[y_][x_++] = cell;
    if (wide) {
        Cell trail = pen_;
        trail.trail = true;
        rows_[y_][x_++] = trail;
    }
}

std::vector<std::string> ScreenModel::Visible() const {
    std::vector<std::string> out;
    const int height = rows_.empty() ? 0 : rows_.rbegin()->first + 1;
    for (int y = 0; y < height; ++y) {
        std::vector<std::string> cells;
        auto row = rows_.find(y);
        if (row != rows_.end()) {
            int width = row->second.empty() ? 0 : row->second.rbegin()->first + 1;
            for (int x = 0; x < width; ++x) {
                auto it = row->second.find(x);
                std::string look;
                if (it == row->second.end()) {
                    look = " 40-";
                } else {
                    const Cell& c = it->second;
                    if (c.trail) {
                        look = "+" + std::to_string(c.bg);
                    } else if (c.glyph == " ") {
                        look = " " + std::to_string(c.bg) + (c.underline ? "u" : "-");
                    } else {
                        look = c.glyph + std::to_string(c.fg) + (c.intensity ? "b" : "d") +
                               std::to_string(c.bg) + (c.blink ? "k" : "") +
                               (c.underline ? "u" : "");
                    }
                }
                cells.push_back(look);
            }
            // Blanks on black at the row's end are allowed to go.
            while (!cells.empty() && cells.back().rfind(" 40", 0) == 0)
                cells.pop_back();
        }
        std::string line;
        for (const std::string& c : cells)
            line += c + "|";
        out.push_back(line);
    }
    while (!out.empty() && out.back().empty())
        out.pop_back();
    return out;
}

} // namespace slimtest
