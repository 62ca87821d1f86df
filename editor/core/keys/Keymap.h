// The shortcut table: the 52 records in their fixed order, then one shortcut
// per plug-in (command 29050 + i). The frame turns it into its shortcuts
// and menu texts whenever it changes; the keyboard dialog edits a copy.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "keys/AcceleratorRecord.h"

struct AcceleratorEntry {
    ShortcutKey key;
    int command = 0;
};

class CKeymap {
  public:
    using Listener = std::function<void()>;

    // The built-in table, no plug-ins.
    CKeymap();

    const std::vector<AcceleratorRecord>& Records() const { return records_; }
    const std::vector<ShortcutKey>& PluginKeys() const { return pluginKeys_; }
    // The key of the first record of `command` (plug-ins included); IsNone() for none.
    ShortcutKey Shortcut(int command) const;
    // The command a key runs: the first accelerator entry with that key; 0 for none.
    int CommandFor(const ShortcutKey& key) const;
    // Sets the key of every record of `command`. Duplicates are allowed.
    void Assign(int command, const ShortcutKey& key);
    void Clear(int command) { Assign(command, ShortcutKey{0, 0}); }
    // Takes over the records and plug-in keys of another table (the dialog's OK).
    void ReplaceAll(std::vector<AcceleratorRecord> records, std::vector<ShortcutKey> pluginKeys);
    void SetPluginKeys(std::vector<ShortcutKey> keys);

    // The accelerator entries in lookup order: records with a key, then every
    // plug-in, also one without a key (which never fires).
    std::vector<AcceleratorEntry> Accelerators() const;
    // The text each command's menu item shows beside it.
    std::map<int, std::string> ShortcutTexts() const;

    // Stored form: 16 bytes a record, the whole table (832 bytes).
    std::string Encode() const;
    static std::string Encode(const std::vector<AcceleratorRecord>& records);
    // Reads `bytes` over the stored form of `records`, at most as many bytes
    // as it holds; a shorter value changes only the records it covers.
    static void DecodeOver(const std::string& bytes, std::vector<AcceleratorRecord>* records);
    // DecodeOver on this table; listeners are told.
    void LoadStored(const std::string& bytes);

    // Told after every change; answers a handle for RemoveListener.
    int AddListener(Listener listener);
    void RemoveListener(int handle);

  private:
    void Changed() const;

    std::vector<AcceleratorRecord> records_;
    std::vector<ShortcutKey> pluginKeys_;
    std::vector<std::pair<int, Listener>> listeners_;
    int nextHandle_ = 0;
};
