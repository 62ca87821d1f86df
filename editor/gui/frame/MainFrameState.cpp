// What the main frame keeps between runs: its placement, the bar layout and
// the main toolbar's buttons; restored at the first activation, saved at close.
#include <algorithm>

#include <QByteArray>
#include <QCloseEvent>
#include <QDockWidget>
#include <QGuiApplication>
#include <QScreen>
#include <QToolBar>

#include "command/CommandIds.h"
#include "frame/MainFrame.h"
#include "lang/StringTable.h"
#include "shell/UiText.h"
#include "view/CellscribeView.h"
#include "frame/ToolbarImages.h"
#include "shell/ShellHooks.h"
#include "shell/ToolbarCustomizeDialog.h"

namespace {
constexpr const char* kStateKey = "State";
constexpr const char* kBarStateKey = "BarState";
constexpr const char* kToolBarSection = "ToolBar";
constexpr const char* kAcceleratorsKey = "Accelerators";

std::string ToBytes(const QByteArray& a) {
    return std::string(a.constData(), a.size());
}
QByteArray FromBytes(const std::string& s) {
    return QByteArray(s.data(), int(s.size()));
}

void PutInt32(std::string& out, int value) {
    for (int i = 0; i < 4; ++i)
        out.push_back(char((unsigned(value) >> (8 * i)) & 0xFF));
}
int GetInt32(const std::string& in) {
    unsigned v = 0;
    for (int i = 0; i < 4; ++i)
        v |= unsigned(static_cast<unsigned char>(in[i])) << (8 * i);
    return int(v);
}
} // namespace

// --- placement --------------------------------------------------------------------

void CMainFrame::SavePlacement() {
    // A minimised window would come back minimised: keep the last good placement.
    if (isMinimized()) return;
    std::string state;
    PutInt32(state, isMaximized() ? kShowMaximized : kShowNormal);
    state += ToBytes(saveGeometry());
    host_.settings.WriteProfileBinary(frame_names::kAppName, kStateKey, state);
}

void CMainFrame::SaveBarState() {
    host_.settings.WriteProfileBinary(frame_names::kBarProfile, kBarStateKey,
                                      ToBytes(saveState(kBarStateVersion)));
}

void CMainFrame::ActivateFrame() {
    int showCommand = kShowNormal;
    const bool first = !activated_;
    if (!activated_) {
        activated_ = true;
        const auto state = host_.settings.GetProfileBinary(frame_names::kAppName, kStateKey);
        if (state && state->size() > 4 && GetInt32(*state) != 0) {
            showCommand = GetInt32(*state);
            restoreGeometry(FromBytes(state->substr(4)));
        }
        // Floated (by a stored layout or the user), the character box goes near
        // the top right corner; by default it is docked.
        const QRect frame = geometry();
        charBox_->move(frame.right() - 260, frame.top() + 180);
        if (const auto bars =
                host_.settings.GetProfileBinary(frame_names::kBarProfile, kBarStateKey))
            restoreState(FromBytes(*bars), kBarStateVersion);
        // The user's shortcuts, over the built-in table.
        if (const auto keys =
                host_.settings.GetProfileBinary(frame_names::kBarProfile, kAcceleratorsKey))
            keymap_.LoadStored(*keys);
        RestoreToolbarLayout();
    }
    if (showCommand == kShowMaximized)
        showMaximized();
    else
        show();
    raise();
    activateWindow();
    // Typing goes to the canvas from the start.
    view_->setFocus(Qt::ActiveWindowFocusReason);
    if (first) recordCharBoxOffset();
}

// --- main toolbar layout -------------------------------------------------------------

std::string CMainFrame::EncodeToolbarLayout(const std::vector<int>& layout) {
    std::string bytes;
    for (int id : layout) {
        bytes.push_back(char(id & 0xFF));
        bytes.push_back(char((id >> 8) & 0xFF));
    }
    return bytes;
}

bool CMainFrame::DecodeToolbarLayout(const std::string& bytes, std::vector<int>* layout) {
    if (bytes.size() % 2 != 0) return false;
    const auto& all = ButtonTemplate();
    std::vector<int> result;
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        const int id =
            static_cast<unsigned char>(bytes[i]) | (static_cast<unsigned char>(bytes[i + 1]) << 8);
        if (id != 0 && std::find(all.begin(), all.end(), id) == all.end()) return false;
        if (id != 0 && std::count(result.begin(), result.end(), id)) return false;
        result.push_back(id);
    }
    *layout = std::move(result);
    return true;
}

void CMainFrame::SaveToolbarLayout() {
    host_.settings.WriteProfileBinary(kToolBarSection, kToolbarLayoutName,
                                      EncodeToolbarLayout(toolbarLayout_));
}

void CMainFrame::RestoreToolbarLayout() {
    const auto stored = host_.settings.GetProfileBinary(kToolBarSection, kToolbarLayoutName);
    std::vector<int> layout;
    if (stored && DecodeToolbarLayout(*stored, &layout)) ApplyToolbarLayout(layout);
}

void CMainFrame::CustomizeToolbar() {
    std::vector<ToolbarButtonInfo> buttons;
    for (int id : ButtonTemplate()) {
        if (id == 0) continue;
        const CommandInfo* info = commands_.Info(id);
        buttons.push_back({id, ui::PlainMenu(id),
                           info && info->icon >= 0 ? toolbar_images::Icon(info->icon) : QIcon()});
    }
    CToolbarCustomizeDialog dialog(buttons, toolbarLayout_, InitialToolbarLayout(), this);
    if (shell::ExecDialog(dialog) != QDialog::Accepted) return;
    ApplyToolbarLayout(dialog.Layout());
    SaveToolbarLayout();
    UpdateCommandStates();
}

// --- close ------------------------------------------------------------------------------

void CMainFrame::closeEvent(QCloseEvent* event) {
    // Written before the save prompt: they stay written when the user cancels.
    SavePlacement();
    SaveBarState();
    host_.settings.WriteProfileBinary(frame_names::kBarProfile, kAcceleratorsKey, keymap_.Encode());
    if (!MaybeSave()) {
        event->ignore();
        return;
    }
    SaveToolbarLayout();
    SaveStampChar();
    SaveCharBoxState();
    event->accept();
}
