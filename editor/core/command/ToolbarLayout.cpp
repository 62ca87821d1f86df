#include "command/ToolbarLayout.h"

#include <algorithm>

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

std::vector<int> InitialLayout() {
    const auto& all = MainButtons();
    return std::vector<int>(all.begin(), all.begin() + kInitiallyShown);
}

bool InTemplate(int id) {
    const auto& all = MainButtons();
    return std::find(all.begin(), all.end(), id) != all.end();
}

std::string Encode(const std::vector<int>& layout) {
    std::string bytes;
    for (int id : layout) {
        bytes.push_back(char(id & 0xFF));
        bytes.push_back(char((id >> 8) & 0xFF));
    }
    return bytes;
}

bool Decode(const std::string& bytes, std::vector<int>* layout) {
    if (bytes.size() % 2 != 0) return false;
    std::vector<int> result;
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        const int id =
            static_cast<unsigned char>(bytes[i]) | (static_cast<unsigned char>(bytes[i + 1]) << 8);
        if (id != 0 && !InTemplate(id)) return false;
        if (id != 0 && std::count(result.begin(), result.end(), id)) return false;
        result.push_back(id);
    }
    *layout = std::move(result);
    return true;
}

} // namespace toolbar_layout
