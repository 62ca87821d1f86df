#include "command/MainToolbar.h"

#include "command/ToolbarLayout.h"

CMainToolbar::CMainToolbar() : layout_(toolbar_layout::InitialLayout()) {}

void CMainToolbar::SetLayout(const std::vector<int>& layout) {
    std::vector<int> kept;
    for (int id : layout)
        if (id == 0 || toolbar_layout::InTemplate(id)) kept.push_back(id);
    layout_ = std::move(kept);
    announce();
}

void CMainToolbar::SetExtraButtons(const std::vector<int>& ids) {
    extra_ = ids;
    announce();
}

std::string CMainToolbar::Stored() const {
    return toolbar_layout::Encode(layout_);
}

bool CMainToolbar::Restore(const std::string& bytes) {
    std::vector<int> layout;
    if (!toolbar_layout::Decode(bytes, &layout)) return false;
    SetLayout(layout);
    return true;
}
