#include "clipboard/EscTypeRule.h"

#include "page/AnsiWriter.h"

namespace clipformat {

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
                              std::string_view foregroundTitle) {
    return ApplyEscType(doubleEscText, EscFormFor(escType, foregroundTitle));
}

} // namespace clipformat
