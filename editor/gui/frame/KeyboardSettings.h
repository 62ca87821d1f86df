// The keyboard settings dialog on the keymap, centred on its parent, with
// its remembered size; its OK changes the keymap.
#pragma once

class CKeymap;
class ISettingsStore;
class QWidget;

namespace keyboard_settings {
void Run(QWidget* parent, CKeymap& keymap, ISettingsStore& settings);
}
