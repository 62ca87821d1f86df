#include "edit/Mirror.h"

#include "codepage/CodePage.h"

#include <utility>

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
    bool ok = true;
    for (auto [codePage, pair] : {std::pair{codepage::kGbk, &gbk_}, std::pair{codepage::kCp437, &cp437_},
                                  std::pair{codepage::kBig5, &big5_}}) {
        ok &= pair->horizontal.Parse(horizontal, codePage, MirrorPairs(codePage, true));
        ok &= pair->vertical.Parse(vertical, codePage, MirrorPairs(codePage, false));
    }
    return ok;
}

const CMirrorTables::Pair& CMirrorTables::For(int codePage) const {
    if (codePage == codepage::kCp437) return cp437_;
    if (codePage == codepage::kBig5) return big5_;
    return gbk_;
}

std::string CMirrorTables::Mirrored(std::string_view character, int codePage, bool flippedH,
                                    bool flippedV) const {
    std::string out(character);
    if (out.empty()) return out;
    const Pair& tables = For(codePage);
    if (flippedH) out = std::string(tables.horizontal.Partner(out));
    if (flippedV) out = std::string(tables.vertical.Partner(out));
    return out;
}

} // namespace mirror
