#include "settings/OptionsModel.h"

#include <algorithm>

namespace {
constexpr std::string_view kWheelLines = "wheelLines";
}

bool COptionsModel::SetInt(std::string_view key, int value) {
    int* field = nullptr;
    if (key == kWheelLines) {
        field = &options_.wheelLines;
    } else {
        for (const auto& k : CAppOptions::Keys())
            if (k.intField && key == k.key) field = &(options_.*k.intField);
    }
    if (!field || *field == value) return false;
    *field = value;
    Tell({std::string(key)});
    return true;
}

bool COptionsModel::SetString(std::string_view key, const std::string& value) {
    for (const auto& k : CAppOptions::Keys()) {
        if (!k.stringField || key != k.key) continue;
        std::string& field = options_.*k.stringField;
        if (field == value) return false;
        field = value;
        Tell({std::string(key)});
        return true;
    }
    return false;
}

std::vector<std::string> COptionsModel::Replace(const CAppOptions& options) {
    std::vector<std::string> changed;
    for (const auto& k : CAppOptions::Keys()) {
        const bool differs = k.intField ? options_.*k.intField != options.*k.intField
                                        : options_.*k.stringField != options.*k.stringField;
        if (differs) changed.emplace_back(k.key);
    }
    if (options_.wheelLines != options.wheelLines) changed.emplace_back(kWheelLines);
    options_ = options;
    if (!changed.empty()) Tell(changed);
    return changed;
}

int COptionsModel::AddListener(Listener listener) {
    listeners_.emplace_back(++nextHandle_, std::move(listener));
    return nextHandle_;
}

void COptionsModel::RemoveListener(int handle) {
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                    [handle](const auto& l) { return l.first == handle; }),
                     listeners_.end());
}

bool COptionsModel::Has(const std::vector<std::string>& keys, std::string_view key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

void COptionsModel::Tell(const std::vector<std::string>& keys) {
    // A listener may remove itself, or change another option, while being told.
    const auto copy = listeners_;
    for (const auto& [handle, listener] : copy)
        listener(keys);
}
