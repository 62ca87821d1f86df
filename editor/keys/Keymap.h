// The shortcut of every command, in the stored form of accelerator records
// (flags, virtual-key code, command id). The frame applies it to its actions
// and applies it again when it changes; the keyboard dialog edits it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "keys/ShortcutKey.h"

class CCommandRegistry;

struct AcceleratorRecord {
    ShortcutKey key;
    int command = 0;
};

class CKeymap {
  public:
    using Listener = std::function<void()>;

    // The built-in shortcuts of every described command.
    static CKeymap Defaults(const CCommandRegistry& registry);

    const std::vector<AcceleratorRecord>& Records() const { return records_; }
    // The first key of `command`; IsNone() when it has none.
    ShortcutKey Shortcut(int command) const;
    // The command a key runs; 0 for none.
    int CommandFor(const ShortcutKey& key) const;
    // Gives `command` the key `key` in place of its keys. A key belongs to
    // one command only: the one that had it loses it. Answers that command
    // (0 when the key was free or already this command's).
    int Assign(int command, const ShortcutKey& key);
    // The command has no shortcut afterwards.
    void Clear(int command);
    void ReplaceAll(std::vector<AcceleratorRecord> records);

    // Stored form: six bytes a record (flags, 0, key and command as 16-bit
    // little-endian numbers). Decode refuses sizes that are not whole records.
    std::string Encode() const;
    static bool Decode(const std::string& bytes, std::vector<AcceleratorRecord>* records);

    // Told after every change.
    void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }

  private:
    void Changed() const;

    std::vector<AcceleratorRecord> records_;
    std::vector<Listener> listeners_;
};
