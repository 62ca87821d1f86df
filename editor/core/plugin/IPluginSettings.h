// Where plug-in items keep their shortcuts: section "Plugins" of the
// settings file, one number per plug-in file.
#pragma once

#include <string>

class IPluginSettings {
  public:
    virtual ~IPluginSettings() = default;
    virtual int ReadPluginValue(const std::string& fileName, int def) = 0;
    virtual void WritePluginValue(const std::string& fileName, int value) = 0;
};
