#include "tools/ToolCommands.h"

#include <cstdint>
#include <utility>

#include "command/CommandIds.h"
#include "command/CommandRegistry.h"
#include "command/CommandTable.h"
#include "session/EditSession.h"
#include "edit/AttrMask.h"

void RegisterToolCommands(CCommandRegistry& commands, CEditSession& session) {
    for (const int id : command_table::ToolModes())
        commands.Register(
            id, [&session, id] { session.SelectTool(id); },
            [&session, id] {
                return CommandState{true, true, session.CurrentTool() == id, true};
            });
    const std::pair<int, unsigned> axes[] = {{cmd::ToolMirrorHorizontal, mirror::Horizontal},
                                             {cmd::ToolMirrorVertical, mirror::Vertical}};
    for (const auto& [id, axis] : axes)
        commands.Register(
            id, [&session, axis = axis] { session.SetMirrorAxes(session.MirrorAxes() ^ axis); },
            [&session, axis = axis] {
                return CommandState{true, true, (session.MirrorAxes() & axis) != 0};
            });
    auto needsSelection = [&session] { return CommandState{session.HasSelection()}; };
    commands.Register(
        cmd::ToolHighlight, [&session] { session.Highlight(); }, needsSelection);
    commands.Register(
        cmd::ToolDarken, [&session] { session.Darken(); }, needsSelection);

    struct Toggle {
        int id;
        unsigned mask;
        std::int32_t CellAttr::*field;
    };
    static const Toggle toggles[] = {
        {cmd::AttrReverse, attr_mask::Reverse, &CellAttr::reverse},
        {cmd::AttrUnderline, attr_mask::Underline, &CellAttr::underline},
        {cmd::AttrBlink, attr_mask::Blink, &CellAttr::blink},
    };
    for (const Toggle& t : toggles)
        commands.Register(
            t.id, [&session, t] { session.ToggleAttr(t.mask); },
            [&session, t] {
                return CommandState{true, true, session.CurrentAttr().*t.field != 0};
            });
}
