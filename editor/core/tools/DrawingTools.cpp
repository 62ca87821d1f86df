#include "tools/DrawingTools.h"

#include <memory>

#include "command/CommandIds.h"
#include "tools/EraserTool.h"
#include "tools/EyedropperTool.h"
#include "tools/FillTool.h"
#include "tools/FormatBrushTool.h"
#include "tools/HalfBlockTool.h"
#include "session/EditSession.h"
#include "session/ToolRegistry.h"
#include "tools/PenTool.h"
#include "tools/PointerTool.h"
#include "tools/ShapeTool.h"

void RegisterDrawingTools(CToolRegistry& tools) {
    tools.Register(cmd::ToolPen, std::make_unique<CPenTool>());
    tools.Register(cmd::ToolEraser, std::make_unique<CEraserTool>());
    tools.Register(cmd::ToolFill, std::make_unique<CFillTool>());
    tools.Register(cmd::ToolEyedropper, std::make_unique<CEyedropperTool>());
    tools.Register(cmd::ToolFormatBrush, std::make_unique<CFormatBrushTool>());
    tools.Register(cmd::ToolHalfBlock, std::make_unique<CHalfBlockTool>());
    tools.Register(cmd::ToolLine, std::make_unique<CShapeTool>(shapes::Kind::Line));
    tools.Register(cmd::ToolRectangle, std::make_unique<CShapeTool>(shapes::Kind::Rectangle));
    tools.Register(cmd::ToolFilledRectangle,
                   std::make_unique<CShapeTool>(shapes::Kind::FilledRectangle));
}

void RegisterBuiltinTools(CToolRegistry& tools) {
    tools.Register(CEditSession::kPointerTool, std::make_unique<CPointerTool>());
    RegisterDrawingTools(tools);
}
