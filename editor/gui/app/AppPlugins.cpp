#include "app/AppPlugins.h"

#include <QImage>
#include <QStatusBar>

#include "app/AppScripting.h"
#include "app/CellscribeApp.h"
#include "command/RangeIds.h"
#include "lang/StringTable.h"
#include "frame/MainFrame.h"
#include "plugin/PluginManager.h"
#include "pluginui/PluginPage.h"
#include "pluginui/PluginProblemText.h"
#include "shell/OptionsPageList.h"

namespace {
constexpr const char* kSection = "Plugins";
constexpr const char* kComponentsFile = "/Components.ini";
constexpr const char* kPluginFolder = "plugin";
} // namespace

CAppPlugins::CAppPlugins(CCellscribeApp& app)
    : app_(app),
      manager_(std::make_unique<CPluginManager>(*this, app.SettingsDirectory() + kComponentsFile)) {
    // The options dialog's page "插件" lists these plug-ins.
    app.OptionsPages()[options_pages::kPlugins].create =
        [this](const CAppOptions&, QWidget* parent) { return new CPluginPage(*manager_, parent); };
}

CAppPlugins::~CAppPlugins() {
    Shutdown();
}

void CAppPlugins::Load(CMainFrame& frame) {
    // The user's plug-ins, then the shipped ones; the user's copy wins by name.
    manager_->LoadAll(folders::SearchFolders(app_.Folders(), kPluginFolder, folders::Kind::Library),
                      app_.Options()->DisabledPlugins,
                      app_.Scripting().Host().Abi());
    const auto buttons = manager_->BuildCommands(frame.Commands(), [](const std::string& bytes) {
        return !QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()), int(bytes.size()))
                    .isNull();
    });
    frame.SetExtraButtons(buttons);
    // The language file may name the plug-ins in its own words.
    CCommandRegistry& commands = frame.Commands();
    languageListener_ =
        lang::AddListener([this, &commands] { manager_->RefreshMenuTexts(commands); });
    manager_->BindKeymap(frame.Keymap());
    frame.UpdateCommandStates();
    // Once, at start-up; the plug-in page keeps the details.
    const QString problems = plugin_text::StatusLine(manager_->Problems().size());
    if (!problems.isEmpty()) frame.statusBar()->showMessage(problems);
}

void CAppPlugins::Shutdown() {
    if (languageListener_ >= 0) lang::RemoveListener(languageListener_);
    languageListener_ = -1;
    // The menu entries and buttons go with the plug-ins.
    if (CMainFrame* frame = app_.MainFrame())
        frame->Commands().ForgetIn(range::PluginFirst, range::PluginLast);
    if (manager_) manager_->DestroyAll();
}

int CAppPlugins::ReadPluginValue(const std::string& fileName, int def) {
    return app_.GetProfileInt(kSection, fileName, def);
}

void CAppPlugins::WritePluginValue(const std::string& fileName, int value) {
    app_.WriteProfileInt(kSection, fileName, value);
}
