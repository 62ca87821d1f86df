// Every command of the editor by id: its description (text id, icon,
// default shortcut), its handler and its update rule (enabled, checked,
// radio). Menus, toolbars, accelerators, scripts and plug-ins all go
// through it, so a command behaves the same wherever it is invoked from.
// Ranges of ids are handed out at run time (character sets, plug-ins,
// scripts, languages): one handler serves the whole range, and commands
// are described inside it as they appear.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "command/CommandInfo.h"
#include "command/CommandState.h"

class CCommandRegistry {
  public:
    using Handler = std::function<void()>;
    using Updater = std::function<CommandState()>;
    using RangeHandler = std::function<void(int id)>;
    using RangeUpdater = std::function<CommandState(int id)>;
    using Listener = std::function<void()>;

    // --- descriptions ---------------------------------------------------------
    // Describes a command; a later description of the same id replaces it.
    void Describe(const CommandInfo& info);
    // Null for an id never described.
    const CommandInfo* Info(int id) const;
    // Every described id in ascending order.
    std::vector<int> Ids() const;

    // --- handlers -------------------------------------------------------------
    // A later registration of the same id replaces the earlier one.
    void Register(int id, Handler handler, Updater updater = {});
    bool Has(int id) const;
    // Runs the command when it has a handler and is enabled.
    bool Execute(int id) const;
    // A command without a handler is disabled.
    CommandState State(int id) const;

    // --- runtime ranges -----------------------------------------------------------
    // Reserves [first, last] for commands added at run time. False when the
    // range is empty or overlaps a reserved range.
    bool RegisterRange(int first, int last, RangeHandler handler, RangeUpdater updater = {});
    bool InRange(int id) const { return FindRange(id) != nullptr; }
    // Described commands inside [first, last], ascending.
    std::vector<int> IdsIn(int first, int last) const;
    // Removes the descriptions (not the range) of [first, last], as when a
    // list of scripts or character sets is read again.
    void ForgetIn(int first, int last);

    // Told after every Describe, ForgetIn and RegisterRange, so the frame can
    // rebuild what shows the commands; answers a handle for RemoveListener
    // (the registry outlives the windows that listen).
    int AddListener(Listener listener);
    void RemoveListener(int handle);

  private:
    struct Entry {
        Handler handler;
        Updater updater;
    };
    struct Range {
        int first;
        int last;
        RangeHandler handler;
        RangeUpdater updater;
    };
    const Range* FindRange(int id) const;
    void Changed() const;

    std::map<int, CommandInfo> infos_;
    std::map<int, Entry> entries_;
    std::vector<Range> ranges_;
    std::vector<std::pair<int, Listener>> listeners_;
    int nextHandle_ = 0;
};
