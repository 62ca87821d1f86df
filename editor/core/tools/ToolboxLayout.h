// Where the toolbox bar puts its children: the tools toolbar, a separator
// line, the character toolbar and the pen character box, in a tall layout
// (floating or docked at a side) and a wide one (docked at the top or bottom).
#pragma once

#include "tools/PixelRect.h"

struct ToolboxLayout {
    int width = 0;
    int height = 0;
    PixelRect tools;
    int toolColumns = 0; // buttons per row of the tools toolbar
    PixelRect separator;
    PixelRect charTools;
    PixelRect penChar;
};

// The tall layout when `tall`, the wide one otherwise, for `toolCount` tool
// buttons: past ten, the tools grow by rows (tall) or columns (wide) and
// what follows moves along.
ToolboxLayout LayoutToolbox(bool tall, int toolCount = 10);
