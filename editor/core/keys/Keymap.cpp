#include "keys/Keymap.h"

#include <cstring>

#include "command/RangeIds.h"
#include "keys/BuiltinShortcuts.h"
#include "keys/KeyNames.h"

namespace {

void Put32(std::string& out, int value) {
    const auto v = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

std::uint32_t Get32(const unsigned char* p) {
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

} // namespace

CKeymap::CKeymap() : records_(builtin_shortcuts::Table()) {}

ShortcutKey CKeymap::Shortcut(int command) const {
    for (const AcceleratorRecord& r : records_)
        if (r.command == command) return r.key;
    const int plugin = command - range::PluginFirst;
    if (plugin >= 0 && plugin < static_cast<int>(pluginKeys_.size())) return pluginKeys_[plugin];
    return ShortcutKey{0, 0};
}

int CKeymap::CommandFor(const ShortcutKey& key) const {
    if (key.IsNone()) return 0;
    for (const AcceleratorEntry& e : Accelerators())
        if (e.key == key) return e.command;
    return 0;
}

void CKeymap::Assign(int command, const ShortcutKey& key) {
    for (AcceleratorRecord& r : records_)
        if (r.command == command) r.key = key;
    const int plugin = command - range::PluginFirst;
    if (plugin >= 0 && plugin < static_cast<int>(pluginKeys_.size())) pluginKeys_[plugin] = key;
    Changed();
}

void CKeymap::ReplaceAll(std::vector<AcceleratorRecord> records,
                         std::vector<ShortcutKey> pluginKeys) {
    records_ = std::move(records);
    pluginKeys_ = std::move(pluginKeys);
    Changed();
}

void CKeymap::SetPluginKeys(std::vector<ShortcutKey> keys) {
    pluginKeys_ = std::move(keys);
    Changed();
}

std::vector<AcceleratorEntry> CKeymap::Accelerators() const {
    std::vector<AcceleratorEntry> entries;
    for (const AcceleratorRecord& r : records_)
        if (r.key.key != 0) entries.push_back({r.key, r.command});
    for (std::size_t i = 0; i < pluginKeys_.size(); ++i)
        entries.push_back({pluginKeys_[i], range::PluginFirst + static_cast<int>(i)});
    return entries;
}

std::map<int, std::string> CKeymap::ShortcutTexts() const {
    std::map<int, std::string> texts;
    for (const AcceleratorRecord& r : records_)
        texts[r.command] = key_names::Name(r.key);
    for (std::size_t i = 0; i < pluginKeys_.size(); ++i)
        texts[range::PluginFirst + static_cast<int>(i)] = key_names::Name(pluginKeys_[i]);
    return texts;
}

std::string CKeymap::Encode() const {
    return Encode(records_);
}

std::string CKeymap::Encode(const std::vector<AcceleratorRecord>& records) {
    std::string bytes;
    for (const AcceleratorRecord& r : records) {
        Put32(bytes, r.category);
        Put32(bytes, r.command);
        Put32(bytes, r.icon);
        bytes.push_back(static_cast<char>(r.key.flags));
        bytes.push_back('\0');
        bytes.push_back(static_cast<char>(r.key.key & 0xFF));
        bytes.push_back(static_cast<char>(r.key.key >> 8));
    }
    return bytes;
}

void CKeymap::DecodeOver(const std::string& bytes, std::vector<AcceleratorRecord>* records) {
    std::string stored = Encode(*records);
    std::memcpy(stored.data(), bytes.data(), std::min(bytes.size(), stored.size()));
    const auto* p = reinterpret_cast<const unsigned char*>(stored.data());
    for (std::size_t i = 0; i < records->size(); ++i, p += AcceleratorRecord::kStoredSize) {
        AcceleratorRecord& r = (*records)[i];
        r.category = static_cast<int>(Get32(p));
        r.command = static_cast<int>(Get32(p + 4));
        r.icon = static_cast<int>(Get32(p + 8));
        r.key.flags = p[12];
        r.key.key = static_cast<std::uint16_t>(p[14] | p[15] << 8);
    }
}

void CKeymap::LoadStored(const std::string& bytes) {
    DecodeOver(bytes, &records_);
    Changed();
}

int CKeymap::AddListener(Listener listener) {
    listeners_.emplace_back(++nextHandle_, std::move(listener));
    return nextHandle_;
}

void CKeymap::RemoveListener(int handle) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
        if (it->first == handle) {
            listeners_.erase(it);
            return;
        }
}

void CKeymap::Changed() const {
    const auto copy = listeners_;
    for (const auto& [handle, l] : copy)
        l();
}
