#include "command/ToolbarLayout.h"

#include "command/CommandIds.h"

namespace toolbar_layout {

const std::vector<int>& MainButtons() {
    using namespace cmd;
    static const std::vector<int> buttons = {
        FileNew, FileOpen, FileSave, ExportClipboard, 0, EditCut, EditCopy, EditPaste, EditDelete,
        0, EditUndo, EditRedo, 0, DisplayModeButton, 0, VerticalInput, 0, About,
        // offered by the customisation dialog only
        FilePrint, Options, ViewColourBox, ViewCharBox, ViewToolbox, ViewGrid};
    return buttons;
}

} // namespace toolbar_layout
