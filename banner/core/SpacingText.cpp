#include "core/SpacingText.h"

#include <cmath>

#include "core/BannerCompose.h"

namespace banner {

SpacingText ReadSpacingText(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    double number = 0;
    bool digits = false;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        // Past the bound the exact value no longer matters.
        if (number < 1e6) number = number * 10 + (text[i] - '0');
        digits = true;
    }
    if (i < text.size() && text[i] == '.') {
        double scale = 0.1;
        for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, scale /= 10) {
            number += (text[i] - '0') * scale;
            digits = true;
        }
    }
    const std::size_t numberEnd = i;
    while (i < text.size() && text[i] == ' ')
        ++i;

    SpacingText out;
    const long rounded = std::lround(negative ? -number : number);
    out.value = static_cast<int>(rounded);
    if (rounded > kMaxSpacing) out.value = kMaxSpacing;
    if (rounded < -kMaxSpacing) out.value = -kMaxSpacing;
    const bool isNumber = digits && i == text.size() && numberEnd > 0;
    const bool inBounds = out.value == rounded;
    out.replace = !(text.empty() || text == "-" || (isNumber && inBounds));
    return out;
}

} // namespace banner
