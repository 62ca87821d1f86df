// The plug-in host inside the editor: the manager with its shortcuts in
// section "Plugins", loaded at the frame's first activation into the plug-in
// command range, the Tools menu, the main toolbar and the keymap, and
// released at exit. Owned by the application object.
#pragma once

#include <memory>
#include <string>

#include <QString>

#include "plugin/IPluginSettings.h"

class CCellscribeApp;
class CPluginManager;

class CAppPlugins : public IPluginSettings {
  public:
    explicit CAppPlugins(CCellscribeApp& app);
    ~CAppPlugins() override;

    CPluginManager& Manager() { return *manager_; }
    // Discovery, Init of the enabled plug-ins, then their commands, buttons
    // and shortcuts in the application's registry, toolbar and keymap.
    // Answers the status line on the libraries that were skipped (empty for none).
    QString Load();
    // After the Application object's OnQuit: shortcuts written, instances released.
    void Shutdown();

    // IPluginSettings
    int ReadPluginValue(const std::string& fileName, int def) override;
    void WritePluginValue(const std::string& fileName, int value) override;

  private:
    CCellscribeApp& app_;
    std::unique_ptr<CPluginManager> manager_;
    int languageListener_ = -1;
};
