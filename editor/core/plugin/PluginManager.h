// The editor's plug-ins: every "*.so" of the plugin folder that can be
// created and has Init, in the order found, plug-in i serving command
// 29050 + i. Owned by the application object for the whole run.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "plugin/ComponentRegistry.h"
#include "plugin/PluginItem.h"

class CCommandRegistry;
class CKeymap;

class CPluginManager {
  public:
    // The commands 29050-29099 hold 50 plug-ins; further files are left out.
    static constexpr int kMaxPlugins = 50;

    // `componentsIni` is the component list, "Components.ini" in the settings folder.
    CPluginManager(IPluginSettings& settings, const std::string& componentsIni);
    ~CPluginManager();

    // Discovery: every plug-in of `folder` that can be created is accepted
    // and, unless "[file]" occurs in `disabledPlugins`, enabled (Init with
    // `application`, borrowed for the run).
    void LoadAll(const std::string& folder, const std::string& disabledPlugins,
                 cp_object* application);
    // The same over several folders, the user's first: the files of all of
    // them in one order by name, a file name of an earlier folder hiding the
    // same name in a later one.
    void LoadAll(const std::vector<std::string>& folders, const std::string& disabledPlugins,
                 cp_object* application);
    int Count() const { return static_cast<int>(items_.size()); }
    // Every library skipped and every bogus component list entry met so far.
    const PluginProblems& Problems() const { return components_.Problems(); }
    // Null outside 0..Count()-1.
    CPluginItem* Item(int index) const;
    CPluginItem* ItemByCommand(int id) const;
    void RunCommand(int id);

    // Describes the command of every plug-in with a menu name (its text, its
    // icon when `iconUsable` accepts the image) and takes the plug-in range
    // of `registry`; a plug-in without a menu name keeps its id unused.
    // Answers the commands whose icon makes them toolbar buttons.
    std::vector<int> BuildCommands(CCommandRegistry& registry,
                                   const std::function<bool(const std::string&)>& iconUsable);
    // The commands' menu texts asked again (the interface language changed).
    void RefreshMenuTexts(CCommandRegistry& registry);
    // Gives each plug-in's command its stored shortcut in `keymap`; DestroyAll
    // takes them back from there.
    void BindKeymap(CKeymap& keymap);

    // Writes every shortcut, releases every instance, then the libraries.
    // The commands stay described but answer empty texts and do nothing.
    void DestroyAll();

  private:
    CComponentRegistry components_;
    IPluginSettings& settings_;
    // One for each folder loaded from; the items of a folder share it.
    std::vector<std::unique_ptr<PluginEnvironment>> environments_;
    std::vector<std::unique_ptr<CPluginItem>> items_;
    CKeymap* keymap_ = nullptr;
};
