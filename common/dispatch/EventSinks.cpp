#include "dispatch/EventSinks.h"

#include "dispatch/ObjectRef.h"

namespace dispatch {

CEventSinks::~CEventSinks() {
    for (auto& entry : sinks_)
        entry.second->vtbl->release(entry.second);
}

std::uint32_t CEventSinks::Advise(cp_object* sink) {
    sink->vtbl->add_ref(sink);
    const std::uint32_t cookie = nextCookie_++;
    sinks_.emplace_back(cookie, sink);
    return cookie;
}

bool CEventSinks::Unadvise(std::uint32_t cookie) {
    for (auto it = sinks_.begin(); it != sinks_.end(); ++it) {
        if (it->first == cookie) {
            cp_object* sink = it->second;
            sinks_.erase(it);
            sink->vtbl->release(sink);
            return true;
        }
    }
    return false;
}

void CEventSinks::Fire(cp_dispid id, const cp_variant* args, std::uint32_t argCount) {
    std::vector<CObjectRef> snapshot;
    snapshot.reserve(sinks_.size());
    for (auto& entry : sinks_)
        snapshot.push_back(CObjectRef::Share(entry.second));
    for (auto& sink : snapshot) {
        cp_excepinfo ignored;
        sink.Get()->vtbl->invoke(sink.Get(), id, CP_INVOKE_METHOD, args, argCount, nullptr,
                                 &ignored);
    }
}

} // namespace dispatch
