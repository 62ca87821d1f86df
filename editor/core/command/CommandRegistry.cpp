#include "command/CommandRegistry.h"

void CCommandRegistry::Describe(const CommandInfo& info) {
    infos_[info.id] = info;
    Changed();
}

const CommandInfo* CCommandRegistry::Info(int id) const {
    auto it = infos_.find(id);
    return it == infos_.end() ? nullptr : &it->second;
}

std::vector<int> CCommandRegistry::Ids() const {
    std::vector<int> ids;
    ids.reserve(infos_.size());
    for (const auto& [id, info] : infos_)
        ids.push_back(id);
    return ids;
}

void CCommandRegistry::Register(int id, Handler handler, Updater updater) {
    entries_[id] = Entry{std::move(handler), std::move(updater)};
}

bool CCommandRegistry::Has(int id) const {
    auto it = entries_.find(id);
    if (it != entries_.end() && it->second.handler) return true;
    return FindRange(id) && infos_.count(id) != 0;
}

bool CCommandRegistry::Execute(int id) const {
    if (!State(id).enabled) return false;
    auto it = entries_.find(id);
    if (it != entries_.end() && it->second.handler) {
        it->second.handler();
        return true;
    }
    const Range* range = FindRange(id);
    if (!range || !range->handler) return false;
    range->handler(id);
    return true;
}

CommandState CCommandRegistry::State(int id) const {
    auto it = entries_.find(id);
    if (it != entries_.end() && it->second.handler)
        return it->second.updater ? it->second.updater() : CommandState{};
    // A range serves only the commands described inside it.
    const Range* range = FindRange(id);
    if (range && range->handler && infos_.count(id))
        return range->updater ? range->updater(id) : CommandState{};
    return CommandState{false, false, false, false};
}

bool CCommandRegistry::RegisterRange(int first, int last, RangeHandler handler,
                                     RangeUpdater updater) {
    if (last < first) return false;
    for (const Range& r : ranges_)
        if (first <= r.last && r.first <= last) return false;
    ranges_.push_back(Range{first, last, std::move(handler), std::move(updater)});
    Changed();
    return true;
}

std::vector<int> CCommandRegistry::IdsIn(int first, int last) const {
    std::vector<int> ids;
    for (auto it = infos_.lower_bound(first); it != infos_.end() && it->first <= last; ++it)
        ids.push_back(it->first);
    return ids;
}

void CCommandRegistry::ForgetIn(int first, int last) {
    infos_.erase(infos_.lower_bound(first), infos_.upper_bound(last));
    Changed();
}

const CCommandRegistry::Range* CCommandRegistry::FindRange(int id) const {
    for (const Range& r : ranges_)
        if (id >= r.first && id <= r.last) return &r;
    return nullptr;
}

int CCommandRegistry::AddListener(Listener listener) {
    listeners_.emplace_back(++nextHandle_, std::move(listener));
    return nextHandle_;
}

void CCommandRegistry::RemoveListener(int handle) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
        if (it->first == handle) {
            listeners_.erase(it);
            return;
        }
}

void CCommandRegistry::Changed() const {
    // A listener may describe commands of its own; it hears of those later.
    const auto copy = listeners_;
    for (const auto& [handle, l] : copy)
        l();
}
