// A small terminal screen for the tests: cells with foreground, background,
// intensity, blink and underline, starting bright white on black (a board
// terminal) or plain white on black (an ordinary one). It reads SGR
// the way a terminal does (every 0 resets everything), not the way the
// optimiser does, so it can judge the optimiser's output.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace slimtest {

struct Cell {
    std::string glyph; // one byte, or the two bytes of a GBK character (in its first cell)
    bool trail = false;
    int fg = 37, bg = 40, intensity = 1;
    bool blink = false, underline = false;
};

class ScreenModel {
  public:
    explicit ScreenModel(std::string_view text, bool plainStart = false);

    // One string per row, cells as the eye sees them: a blank shows only its
    // background and underline; blanks on black at the end of a row (and
    // cells never written) are left out.
    std::vector<std::string> Visible() const;

  private:
    void Sgr(std::string_view params);
    void Put(std::string glyph);

    std::map<int, std::map<int, Cell>> rows_;
    Cell pen_;
    int x_ = 0, y_ = 0;
};

} // namespace slimtest
