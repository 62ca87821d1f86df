// The main toolbar's customisation dialog: the template's buttons with their
// menu texts and images; its OK sets the layout and stores it.
#pragma once

class CCommandRegistry;
class CMainToolbar;
class ISettingsStore;
class QWidget;

namespace toolbar_customize {
// True when the user changed the layout.
bool Run(QWidget* parent, const CCommandRegistry& commands, CMainToolbar& toolbar,
         ISettingsStore& settings);
// The layout into the settings file, and back at start-up (a stored form
// that does not decode leaves the layout as it is).
void Save(const CMainToolbar& toolbar, ISettingsStore& settings);
void Restore(CMainToolbar& toolbar, const ISettingsStore& settings);
} // namespace toolbar_customize
