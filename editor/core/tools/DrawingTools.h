// Puts every drawing tool into a registry under its command id.
#pragma once

class CToolRegistry;

// Each tool class under the id of its command row (which gives its strings,
// image, cursor and toolbox place); the pointer is the session's own.
// Highlight, darken, the flips and the mirror axes are commands, not tools.
void RegisterDrawingTools(CToolRegistry& tools);
