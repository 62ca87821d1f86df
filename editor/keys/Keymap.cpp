#include "keys/Keymap.h"

#include <algorithm>

#include "command/CommandRegistry.h"

CKeymap CKeymap::Defaults(const CCommandRegistry& registry) {
    CKeymap map;
    for (int id : registry.Ids()) {
        const CommandInfo* info = registry.Info(id);
        if (info && !info->shortcut.IsNone()) map.records_.push_back({info->shortcut, id});
    }
    return map;
}

ShortcutKey CKeymap::Shortcut(int command) const {
    for (const AcceleratorRecord& r : records_)
        if (r.command == command) return r.key;
    return {};
}

int CKeymap::CommandFor(const ShortcutKey& key) const {
    if (key.IsNone()) return 0;
    for (const AcceleratorRecord& r : records_)
        if (r.key == key) return r.command;
    return 0;
}

int CKeymap::Assign(int command, const ShortcutKey& key) {
    const int previous = CommandFor(key);
    records_.erase(std::remove_if(records_.begin(), records_.end(),
                                  [&](const AcceleratorRecord& r) {
                                      return r.command == command || r.key == key;
                                  }),
                   records_.end());
    if (!key.IsNone()) records_.push_back({key, command});
    Changed();
    return previous == command ? 0 : previous;
}

void CKeymap::Clear(int command) {
    Assign(command, ShortcutKey{});
}

void CKeymap::ReplaceAll(std::vector<AcceleratorRecord> records) {
    records_ = std::move(records);
    Changed();
}

std::string CKeymap::Encode() const {
    std::string bytes;
    for (const AcceleratorRecord& r : records_) {
        bytes.push_back(static_cast<char>(r.key.flags));
        bytes.push_back('\0');
        bytes.push_back(static_cast<char>(r.key.key & 0xFF));
        bytes.push_back(static_cast<char>(r.key.key >> 8));
        bytes.push_back(static_cast<char>(r.command & 0xFF));
        bytes.push_back(static_cast<char>((r.command >> 8) & 0xFF));
    }
    return bytes;
}

bool CKeymap::Decode(const std::string& bytes, std::vector<AcceleratorRecord>* records) {
    if (bytes.size() % 6 != 0) return false;
    auto u8 = [&](std::size_t i) {
        return static_cast<unsigned>(static_cast<unsigned char>(bytes[i]));
    };
    std::vector<AcceleratorRecord> result;
    for (std::size_t i = 0; i < bytes.size(); i += 6) {
        AcceleratorRecord r;
        r.key.flags = static_cast<std::uint8_t>(u8(i));
        r.key.key = static_cast<std::uint16_t>(u8(i + 2) | u8(i + 3) << 8);
        r.command = static_cast<int>(u8(i + 4) | u8(i + 5) << 8);
        result.push_back(r);
    }
    *records = std::move(result);
    return true;
}

void CKeymap::Changed() const {
    const std::vector<Listener> copy = listeners_;
    for (const Listener& l : copy)
        l();
}
