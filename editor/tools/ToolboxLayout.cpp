#include "tools/ToolboxLayout.h"

ToolboxLayout LayoutToolbox(bool tall) {
    ToolboxLayout l;
    if (tall) {
        l.width = 58;
        l.height = 200;
        l.tools = PixelRect{4, 4, 50, 125};
        l.toolColumns = 2;
        l.separator = PixelRect{4, 132, 50, 2};
        l.charTools = PixelRect{4, 138, 50, 30};
        l.penChar = PixelRect{4, 167, 49, 20};
    } else {
        l.width = 362;
        l.height = 32;
        l.tools = PixelRect{4, 4, 250, 30};
        l.toolColumns = 10;
        l.separator = PixelRect{258, 3, 2, 27};
        l.charTools = PixelRect{263, 4, 50, 30};
        l.penChar = PixelRect{318, 8, 38, 20};
    }
    return l;
}
