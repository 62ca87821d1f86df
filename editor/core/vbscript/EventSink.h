// The object the engine connects to a named item's events: the item calls
// it by the event interface's dispatch ids, and it calls the script's
// handler "Item_Event". A C ABI object, so its header comes first.
#pragma once

#include <atomic>
#include <string>

#include "dispatch/cellplug.h"

namespace vbs {

class CVbEngine;

struct CEventSink {
    cp_object header; // must stay first: the ABI sees only this
    std::atomic<std::uint32_t> refs{1};
    CVbEngine* engine = nullptr; // cleared when the engine closes
    std::u16string item;
    const cp_type_desc* events = nullptr; // the item's event interface

    // A new sink with one reference, which the caller owns.
    static CEventSink* Create(CVbEngine* engine, std::u16string item, const cp_type_desc* events);
    cp_object* Object() { return &header; }
};

} // namespace vbs
