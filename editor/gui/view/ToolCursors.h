// The mouse cursors of the tools: the system's shapes for the pointer's
// arrow, cross and text cursors, drawn images for the drawing tools.
#pragma once

#include <QCursor>

#include "command/ToolCursor.h"

QCursor ToolCursorFor(ToolCursor cursor);
