// The mouse cursors a tool can ask for; the view draws each shape. A tool
// that answers Own gets the cursor its command row names.
#pragma once

enum class ToolCursor {
    Arrow,
    Cross,
    IBeam,
    Move, // a block is being moved or can be grabbed
    // Drawn shapes of the drawing tools.
    Pen,
    Eraser,
    Fill,
    Eyedropper,
    FormatBrush,
    // The current tool's cursor as its command row gives it.
    Own,
};
