#include "frame/ToolbarCustomize.h"

#include "command/CommandRegistry.h"
#include "command/MainToolbar.h"
#include "command/ToolbarLayout.h"
#include "frame/FrameHost.h"
#include "frame/ToolbarImages.h"
#include "shell/ShellHooks.h"
#include "shell/ToolbarCustomizeDialog.h"
#include "shell/UiText.h"

namespace {
constexpr const char* kToolBarSection = "ToolBar";
constexpr const char* kToolbarLayoutName = "Standard ToolBar Settings";
} // namespace

namespace toolbar_customize {

bool Run(QWidget* parent, const CCommandRegistry& commands, CMainToolbar& toolbar,
         ISettingsStore& settings) {
    std::vector<ToolbarButtonInfo> buttons;
    for (int id : toolbar_layout::MainButtons()) {
        if (id == 0) continue;
        const CommandInfo* info = commands.Info(id);
        buttons.push_back({id, ui::PlainMenu(id),
                           info && info->icon >= 0 ? toolbar_images::Icon(info->icon) : QIcon()});
    }
    CToolbarCustomizeDialog dialog(buttons, toolbar.Layout(), toolbar_layout::InitialLayout(),
                                   parent);
    if (shell::ExecDialog(dialog) != QDialog::Accepted) return false;
    toolbar.SetLayout(dialog.Layout());
    Save(toolbar, settings);
    return true;
}

void Save(const CMainToolbar& toolbar, ISettingsStore& settings) {
    settings.WriteProfileBinary(kToolBarSection, kToolbarLayoutName, toolbar.Stored());
}

void Restore(CMainToolbar& toolbar, const ISettingsStore& settings) {
    if (const auto stored = settings.GetProfileBinary(kToolBarSection, kToolbarLayoutName))
        toolbar.Restore(*stored);
}

} // namespace toolbar_customize
