// The frame's first activation and its close: what it keeps between runs is
// restored once and written back when the window closes.
#include <QCloseEvent>
#include <QDockWidget>

#include "command/MainToolbar.h"
#include "frame/CharBoxDock.h"
#include "frame/FramePlacement.h"
#include "frame/MainFrame.h"
#include "frame/SaveFlow.h"
#include "frame/ToolbarCustomize.h"
#include "view/CellscribeView.h"

namespace {
constexpr const char* kAcceleratorsKey = "Accelerators";
} // namespace

void CMainFrame::ActivateFrame() {
    int showCommand = CFramePlacement::kShowNormal;
    const bool first = !activated_;
    if (!activated_) {
        activated_ = true;
        showCommand = placement_->RestoreGeometry();
        // Floated (by a stored layout or the user), the character box goes near
        // the top right corner; by default it is docked.
        const QRect frame = geometry();
        charBox_->move(frame.right() - 260, frame.top() + 180);
        placement_->RestoreBars();
        // The user's shortcuts, over the built-in table.
        if (const auto keys =
                host_.settings.GetProfileBinary(frame_names::kBarProfile, kAcceleratorsKey))
            keymap_.LoadStored(*keys);
        toolbar_customize::Restore(toolbar_, host_.settings);
    }
    if (showCommand == CFramePlacement::kShowMaximized)
        showMaximized();
    else
        show();
    raise();
    activateWindow();
    // Typing goes to the canvas from the start.
    view_->setFocus(Qt::ActiveWindowFocusReason);
    if (first) charBoxDock_->RecordOffset();
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    // Written before the save prompt: they stay written when the user cancels.
    placement_->Save();
    placement_->SaveBars();
    host_.settings.WriteProfileBinary(frame_names::kBarProfile, kAcceleratorsKey, keymap_.Encode());
    if (!saveFlow_->MaybeSave()) {
        event->ignore();
        return;
    }
    toolbar_customize::Save(toolbar_, host_.settings);
    SaveStampChar();
    charBoxDock_->SaveState();
    event->accept();
}
