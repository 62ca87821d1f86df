// The options record behind setters: every change goes through here, and
// the listeners hear which keys changed (the settings key names, plus
// "wheelLines", which is not stored). The view and the frame react to these
// reports instead of being called by whoever changed an option.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/AppOptions.h"

class COptionsModel {
  public:
    using Listener = std::function<void(const std::vector<std::string>& changedKeys)>;

    COptionsModel() = default;
    explicit COptionsModel(const CAppOptions& options) : options_(options) {}

    const CAppOptions& Get() const { return options_; }
    // Shorthand for Get(), so readers write options->ShowGrid.
    const CAppOptions* operator->() const { return &options_; }

    // False, and nobody is told, for an unknown key or an unchanged value.
    bool SetInt(std::string_view key, int value);
    bool SetString(std::string_view key, const std::string& value);
    // Takes over a whole record (loading, the options dialog's OK) and
    // reports every key whose value differs.
    std::vector<std::string> Replace(const CAppOptions& options);

    // Answers a handle for RemoveListener.
    int AddListener(Listener listener);
    void RemoveListener(int handle);

    // True when `keys` holds `key`: for listeners.
    static bool Has(const std::vector<std::string>& keys, std::string_view key);

  private:
    void Tell(const std::vector<std::string>& keys);

    CAppOptions options_;
    std::vector<std::pair<int, Listener>> listeners_;
    int nextHandle_ = 0;
};
