// One accepted plug-in file: its automation instance, whether a successful
// Init has enabled it, and the shortcut of its command. Every member of the
// plug-in is looked up by name at each call and nothing is cached, so a
// plug-in's texts are always its current ones; a missing member or a failed
// call gives the member's default.
#pragma once

#include <string>

#include "dispatch/ObjectRef.h"
#include "dispatch/Variant.h"
#include "command/ShortcutKey.h"

class CComponentRegistry;
class IPluginSettings;

// What items share: the component list, the settings, the plug-in folder
// and the Application object that Init receives (borrowed for the run).
struct PluginEnvironment {
    CComponentRegistry& components;
    IPluginSettings& settings;
    std::string folder;
    cp_object* application = nullptr;
};

class CPluginItem {
  public:
    // Reads the shortcut from "Plugins"; no instance yet.
    CPluginItem(std::string fileName, PluginEnvironment& environment);
    // Writes the shortcut back and releases the instance.
    ~CPluginItem();
    CPluginItem(const CPluginItem&) = delete;
    CPluginItem& operator=(const CPluginItem&) = delete;

    // The ProgID a file must be registered under: its name without ".so".
    static std::string ProgIdOf(const std::string& fileName);

    // Creates the instance by ProgID, registering the library once when that
    // fails; true when the instance has a member Init (which is not called).
    bool Create();
    // Enabling calls Init with the Application object and succeeds only on a
    // true answer; disabling swaps the instance for a fresh, uninitialised one.
    void SetEnabled(bool enabled);
    bool IsEnabled() const { return enabled_; }

    std::string GetName() const;
    std::string GetDescription() const;
    std::string GetMenuName() const;
    std::string GetMenuDescription() const;
    // The image file bytes of MenuIcon's picture; empty when there is none.
    std::string GetMenuIcon() const;

    void CallOnMenu();
    bool CallShowAbout();
    void CallBeginConfig();
    void CallSaveConfig();
    void CallCancelConfig();
    bool HasBeginConfig() const { return HasMember("BeginConfig"); }
    bool HasShowAbout() const { return HasMember("ShowAbout"); }
    bool HasInit() const { return HasMember("Init"); }
    bool HasInstance() const { return bool(instance_); }

    const std::string& GetFileName() const { return fileName_; }
    ShortcutKey Shortcut() const { return shortcut_; }
    void SetShortcut(const ShortcutKey& key) { shortcut_ = key; }

  private:
    bool HasMember(const char* name) const;
    // A property read converted to text; `fallback` when it fails.
    std::string TextMember(const char* name, const std::string& fallback) const;
    bool CallMethod(const char* name);
    dispatch::CObjectRef NewInstance() const;

    bool enabled_ = false;
    ShortcutKey shortcut_;
    std::string fileName_;
    PluginEnvironment& environment_;
    dispatch::CObjectRef instance_;
};
