// Puts every drawing tool into a registry under its command id.
#pragma once

class CToolRegistry;

// Each tool class under the id of its command row (which gives its strings,
// image, cursor and toolbox place). Highlight, darken, the flips and the
// mirror axes are commands, not tools.
void RegisterDrawingTools(CToolRegistry& tools);
// The pointer (the tool a session starts with) and every drawing tool: what
// the owner of an editing session puts into its Tools().
void RegisterBuiltinTools(CToolRegistry& tools);
