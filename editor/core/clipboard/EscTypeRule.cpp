#include "clipboard/EscTypeRule.h"

#include "page/AnsiWriter.h"

namespace clipformat {

const char kDefaultSingleEscClasses[] =
    "xterm;uxterm;gnome-terminal;gnome-terminal-server;konsole;xfce4-terminal;mate-terminal;"
    "lxterminal;qterminal;terminator;tilix;urxvt;rxvt;alacritty;kitty;st-256color;"
    "org.wezfurlong.wezterm;foot;pcmanx;qterm";

namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const char x = a[i] >= 'A' && a[i] <= 'Z' ? char(a[i] - 'A' + 'a') : a[i];
        const char y = b[i] >= 'A' && b[i] <= 'Z' ? char(b[i] - 'A' + 'a') : b[i];
        if (x != y) return false;
    }
    return true;
}

// Calls `each` with every non-empty piece of `text` between `separator`s.
template <typename Each> bool AnyPiece(std::string_view text, char separator, Each each) {
    while (!text.empty()) {
        const std::size_t end = text.find(separator);
        const std::string_view piece = text.substr(0, end);
        if (!piece.empty() && each(piece)) return true;
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return false;
}

} // namespace

bool ClassListed(std::string_view windowClass, std::string_view classList) {
    return AnyPiece(windowClass, '\0', [classList](std::string_view name) {
        return AnyPiece(classList, ';', [name](std::string_view listed) {
            return SameIgnoringCase(name, listed);
        });
    });
}

int EscFormFor(int escType, std::string_view foregroundTitle, std::string_view windowClass,
               std::string_view classList) {
    if (escType == 2 && ClassListed(windowClass, classList)) return 0;
    return EscFormFor(escType, foregroundTitle);
}

int EscFormFor(int escType, std::string_view foregroundTitle) {
    switch (escType) {
    case 0:
        return 0;
    case 2:
        // Exactly the first six characters; "S-Terminal" counts, "s-term" does not.
        return foregroundTitle.substr(0, 6) == "S-Term" ? 0 : 1;
    default:
        return 1;
    }
}

std::string RenderForReceiver(const std::string& doubleEscText, int escType,
                              std::string_view foregroundTitle, std::string_view windowClass,
                              std::string_view classList) {
    return ApplyEscType(doubleEscText,
                        EscFormFor(escType, foregroundTitle, windowClass, classList));
}

} // namespace clipformat
