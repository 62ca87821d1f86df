#include "frame/KeyboardSettings.h"

#include <QByteArray>

#include "frame/FrameHost.h"
#include "frame/ToolbarImages.h"
#include "shell/KeyboardDialog.h"
#include "shell/ShellHooks.h"
#include "view/QtKeys.h"

namespace {
constexpr const char* kPlacementSection = "DlgAccelerator";
constexpr const char* kPlacementKey = "State";
constexpr const char* kDefaultsKey = "DefaultAccelerators";
} // namespace

namespace keyboard_settings {

void Run(QWidget* parent, CKeymap& keymap, ISettingsStore& settings) {
    KeyboardDialogServices services;
    services.icon = [](int icon) { return toolbar_images::Icon(icon); };
    services.keyOf = [](const QKeyEvent& event) { return qt_keys::FromEvent(event); };
    CKeyboardDialog dialog(keymap,
                           settings.GetProfileBinary(frame_names::kBarProfile, kDefaultsKey),
                           services, parent);
    // The stored size stays; the dialog is centred on the window.
    if (const auto state = settings.GetProfileBinary(kPlacementSection, kPlacementKey))
        dialog.restoreGeometry(QByteArray(state->data(), int(state->size())));
    QRect placed = dialog.geometry();
    placed.moveCenter(parent->geometry().center());
    dialog.move(placed.topLeft());
    shell::ExecDialog(dialog);
    const QByteArray geometry = dialog.saveGeometry();
    settings.WriteProfileBinary(kPlacementSection, kPlacementKey,
                                std::string(geometry.constData(), geometry.size()));
}

} // namespace keyboard_settings
