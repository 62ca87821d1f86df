// Mirror drawing: every cell or pixel a tool draws is drawn again at its
// images across the page's centre lines, with characters that have a mirror
// image (the flip tables' partners: "/" and "\") replaced by it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "edit/Flip.h"

namespace mirror {

// Which axes reflect: Horizontal mirrors left and right (about the vertical
// centre line), Vertical top and bottom (about the horizontal one).
enum Axes : unsigned { None = 0, Horizontal = 1u << 0, Vertical = 1u << 1, Both = 3 };

struct Image {
    int x = 0;
    int y = 0;
    bool flippedH = false; // reflected left-right
    bool flippedV = false; // reflected top-bottom
};

// The original first, then each distinct image of a mark `span` units wide
// at (x, y) in a grid `width` x `height`: a two-cell character keeps its lead
// on the left, so its image starts `span - 1` further left. Marks on a centre
// line are their own image and come once.
std::vector<Image> Images(int x, int y, int span, int width, int height, unsigned axes);

// The two flip tables (GBK text), parsed once for each code page a page can
// be in, as the flips read them.
class CMirrorTables {
  public:
    // False when either table has an odd length; that table then mirrors nothing.
    bool Set(std::string_view horizontal, std::string_view vertical);
    // The character drawn at an image: the partner for each flipped axis, in
    // the page's code page.
    std::string Mirrored(std::string_view character, int codePage, bool flippedH,
                         bool flippedV) const;

  private:
    struct Pair {
        CFlipTable horizontal, vertical;
    };
    const Pair& For(int codePage) const;
    Pair gbk_, cp437_, big5_;
};

} // namespace mirror
