#include "edit/Mirror.h"

#include "codepage/CodePage.h"

namespace mirror {

std::vector<Image> Images(int x, int y, int span, int width, int height, unsigned axes) {
    std::vector<Image> images{{x, y, false, false}};
    const int mx = width - span - x;
    const int my = height - 1 - y;
    auto add = [&](int ix, int iy, bool h, bool v) {
        for (const Image& i : images)
            if (i.x == ix && i.y == iy) return;
        images.push_back({ix, iy, h, v});
    };
    if (axes & Horizontal) add(mx, y, true, false);
    if (axes & Vertical) add(x, my, false, true);
    if ((axes & Both) == Both) add(mx, my, true, true);
    return images;
}

bool CMirrorTables::Set(std::string_view horizontal, std::string_view vertical) {
    const bool h = horizontal_.Parse(horizontal);
    const bool v = vertical_.Parse(vertical);
    return h && v;
}

std::string CMirrorTables::Mirrored(std::string_view character, int codePage, bool flippedH,
                                    bool flippedV) const {
    std::string out(character);
    if (out.empty()) return out;
    const bool lookUp =
        codePage == codepage::kGbk || static_cast<unsigned char>(out[0]) < 0x80;
    if (!lookUp) return out;
    if (flippedH) out = std::string(horizontal_.Partner(out));
    if (flippedV) out = std::string(vertical_.Partner(out));
    return out;
}

} // namespace mirror
