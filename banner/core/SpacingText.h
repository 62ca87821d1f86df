// What the spacing box makes of its text: the text's leading number, rounded,
// or 0 without one; and whether the text must be replaced by that number.
#pragma once

#include <string_view>

namespace banner {

struct SpacingText {
    int value = 0;
    // True unless the text is empty, a lone "-" (half-typed), or a number
    // within the spacing's bounds as it stands.
    bool replace = false;
};

// "2x" gives 2 and is replaced; "-" and "" give 0 and stay; " 3" and "2.5"
// stay (3 and 3). Values beyond the spacing's bounds are held to them and the
// text is replaced.
SpacingText ReadSpacingText(std::string_view text);

} // namespace banner
