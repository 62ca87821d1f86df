// CEventSinks: the sinks connected to one object's events (its connection
// point). Firing calls every sink in the order they connected.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "dispatch/cellplug.h"

namespace dispatch {

class CEventSinks {
  public:
    CEventSinks() = default;
    CEventSinks(const CEventSinks&) = delete;
    CEventSinks& operator=(const CEventSinks&) = delete;
    ~CEventSinks();

    // Keeps a reference to `sink`; answers the cookie that disconnects it.
    std::uint32_t Advise(cp_object* sink);
    bool Unadvise(std::uint32_t cookie);
    std::size_t Count() const { return sinks_.size(); }

    // Invokes `id` as a method on every sink, no result wanted. A sink's
    // failure is dropped and the next sink is still called. A sink that
    // connects or disconnects during the firing does not upset it: the list
    // is copied first, with a reference held on each sink.
    void Fire(cp_dispid id, const cp_variant* args, std::uint32_t argCount);

  private:
    std::vector<std::pair<std::uint32_t, cp_object*>> sinks_;
    std::uint32_t nextCookie_ = 1;
};

} // namespace dispatch
