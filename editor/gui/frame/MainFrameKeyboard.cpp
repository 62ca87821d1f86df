// Command 31026: the keyboard settings dialog on the frame's keymap, with
// its remembered placement.
#include <QByteArray>

#include "command/CommandIds.h"
#include "frame/MainFrame.h"
#include "frame/ToolbarImages.h"
#include "shell/KeyboardDialog.h"
#include "shell/ShellHooks.h"
#include "view/QtKeys.h"

namespace {
constexpr const char* kPlacementSection = "DlgAccelerator";
constexpr const char* kPlacementKey = "State";
constexpr const char* kDefaultsKey = "DefaultAccelerators";
} // namespace

void CMainFrame::RunKeyboardDialog() {
    KeyboardDialogServices services;
    services.icon = [](int icon) { return toolbar_images::Icon(icon); };
    services.keyOf = [](const QKeyEvent& event) { return qt_keys::FromEvent(event); };
    CKeyboardDialog dialog(keymap_,
                           host_.settings.GetProfileBinary(frame_names::kBarProfile, kDefaultsKey),
                           services, this);
    // The stored size stays; the dialog is centred on the window.
    if (const auto state = host_.settings.GetProfileBinary(kPlacementSection, kPlacementKey))
        dialog.restoreGeometry(QByteArray(state->data(), int(state->size())));
    QRect placed = dialog.geometry();
    placed.moveCenter(geometry().center());
    dialog.move(placed.topLeft());
    shell::ExecDialog(dialog);
    const QByteArray geometry = dialog.saveGeometry();
    host_.settings.WriteProfileBinary(kPlacementSection, kPlacementKey,
                                      std::string(geometry.constData(), geometry.size()));
}
