#include "app/AppPlugins.h"

#include <QImage>

#include "app/AppScripting.h"
#include "app/CellscribeApp.h"
#include "command/RangeIds.h"
#include "lang/StringIds.h"
#include "lang/StringTable.h"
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
    if (OptionsPageEntry* page = options_pages::Find(app.OptionsPages(), str::PagePlugins))
        page->create = [this](const CAppOptions&, QWidget* parent) {
            return new CPluginPage(*manager_, parent);
        };
}

CAppPlugins::~CAppPlugins() {
    Shutdown();
}

QString CAppPlugins::Load() {
    // The user's plug-ins, then the shipped ones; the user's copy wins by name.
    manager_->LoadAll(folders::SearchFolders(app_.Folders(), kPluginFolder, folders::Kind::Library),
                      app_.Options()->DisabledPlugins,
                      app_.Scripting().Host().Abi());
    const auto buttons = manager_->BuildCommands(app_.Commands(), [](const std::string& bytes) {
        return !QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()), int(bytes.size()))
                    .isNull();
    });
    app_.MainToolbar().SetExtraButtons(buttons);
    // The language file may name the plug-ins in its own words.
    CCommandRegistry& commands = app_.Commands();
    languageListener_ =
        lang::AddListener([this, &commands] { manager_->RefreshMenuTexts(commands); });
    manager_->BindKeymap(app_.Keymap());
    return plugin_text::StatusLine(manager_->Problems().size());
}

void CAppPlugins::Shutdown() {
    if (languageListener_ >= 0) lang::RemoveListener(languageListener_);
    languageListener_ = -1;
    // The menu entries and buttons go with the plug-ins.
    app_.Commands().ForgetIn(range::PluginFirst, range::PluginLast);
    if (manager_) manager_->DestroyAll();
}

int CAppPlugins::ReadPluginValue(const std::string& fileName, int def) {
    return app_.GetProfileInt(kSection, fileName, def);
}

void CAppPlugins::WritePluginValue(const std::string& fileName, int value) {
    app_.WriteProfileInt(kSection, fileName, value);
}
