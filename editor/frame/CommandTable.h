// One table maps every command identifier to its handler and its update rule
// (enabled, checked). Menus, toolbars and accelerators all go through it, so a
// command behaves the same wherever it is invoked from.
#pragma once

#include <functional>
#include <map>

struct CommandState {
    bool enabled = true;
    bool checkable = false;
    bool checked = false;
};

class CCommandTable {
  public:
    using Handler = std::function<void()>;
    using Updater = std::function<CommandState()>;

    // A later registration of the same id replaces the earlier one.
    void Register(int id, Handler handler, Updater updater = {}) {
        entries_[id] = Entry{std::move(handler), std::move(updater)};
    }
    bool Has(int id) const { return entries_.count(id) != 0; }
    // A command without a handler is disabled and does nothing.
    bool Execute(int id) const {
        auto it = entries_.find(id);
        if (it == entries_.end() || !it->second.handler) return false;
        if (!State(id).enabled) return false;
        it->second.handler();
        return true;
    }
    CommandState State(int id) const {
        auto it = entries_.find(id);
        if (it == entries_.end() || !it->second.handler) return CommandState{false, false, false};
        return it->second.updater ? it->second.updater() : CommandState{};
    }

  private:
    struct Entry {
        Handler handler;
        Updater updater;
    };
    std::map<int, Entry> entries_;
};
