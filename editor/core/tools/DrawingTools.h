// Puts every drawing tool into a registry under its command id.
#pragma once

class CToolRegistry;

// Pen, eraser, fill bucket, eyedropper and format brush; the pointer is the
// session's own. Highlight and darken are commands, not tools.
void RegisterDrawingTools(CToolRegistry& tools);
