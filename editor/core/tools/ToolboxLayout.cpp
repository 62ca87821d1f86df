#include "tools/ToolboxLayout.h"

#include <initializer_list>

ToolboxLayout LayoutToolbox(bool tall, int toolCount) {
    constexpr int kButton = 25;
    const int extra = toolCount > 10 ? toolCount - 10 : 0;
    ToolboxLayout l;
    if (tall) {
        l.width = 58;
        l.height = 200;
        l.tools = PixelRect{4, 4, 50, 125};
        l.toolColumns = 2;
        l.separator = PixelRect{4, 132, 50, 2};
        l.charTools = PixelRect{4, 138, 50, 30};
        l.penChar = PixelRect{4, 167, 49, 20};
        const int grow = (extra + 1) / 2 * kButton;
        l.height += grow;
        l.tools.height += grow;
        for (PixelRect* r : {&l.separator, &l.charTools, &l.penChar})
            r->y += grow;
    } else {
        l.width = 362;
        l.height = 32;
        l.tools = PixelRect{4, 4, 250, 30};
        l.toolColumns = 10;
        l.separator = PixelRect{258, 3, 2, 27};
        l.charTools = PixelRect{263, 4, 50, 30};
        l.penChar = PixelRect{318, 8, 38, 20};
        const int grow = extra * kButton;
        l.width += grow;
        l.tools.width += grow;
        l.toolColumns += extra;
        for (PixelRect* r : {&l.separator, &l.charTools, &l.penChar})
            r->x += grow;
    }
    return l;
}
