// Puts every drawing tool into a registry under its command id.
#pragma once

class CToolRegistry;

// Pen, eraser, fill bucket, eyedropper and format brush. Highlight and
// darken are commands, not tools.
void RegisterDrawingTools(CToolRegistry& tools);
// The pointer (the tool a session starts with) and every drawing tool: what
// the owner of an editing session puts into its Tools().
void RegisterBuiltinTools(CToolRegistry& tools);
