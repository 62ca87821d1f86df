// The optimiser's running display state: what the SGR sequences read so far
// have made of the terminal's pen.
#pragma once

namespace slim {

struct SgrState {
    int fg = 37;            // foreground code, 30-37
    int bg = 40;            // background code, 40-47
    int intensity = 1;      // 1 after code 1 (bright), 0 after code 0
    bool blink = false;     // code 5
    bool underline = false; // code 4

    bool operator==(const SgrState& o) const {
        return fg == o.fg && bg == o.bg && intensity == o.intensity && blink == o.blink &&
               underline == o.underline;
    }
    bool operator!=(const SgrState& o) const { return !(*this == o); }
};

// What the screen shows before the text's first sequence. Board terminals
// start bright white on black (1;37;40), and so does this program unless told
// otherwise; an ordinary terminal starts plain white on black (0;37;40).
enum class TerminalStart { Board, Plain };

inline SgrState StartState(TerminalStart start) {
    SgrState s;
    if (start == TerminalStart::Plain) s.intensity = 0;
    return s;
}

} // namespace slim
