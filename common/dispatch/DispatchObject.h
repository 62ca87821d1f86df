// CDispatchObject: the C++ side of a cp_object. A subclass answers names and
// calls; this class supplies the function table, the reference count and the
// event sinks, so the object can be handed to any caller of the C ABI.
#pragma once

#include <atomic>
#include <cstdint>

#include "dispatch/EventSinks.h"
#include "dispatch/cellplug.h"

namespace dispatch {

class CDispatchObject {
  public:
    CDispatchObject();
    virtual ~CDispatchObject() = default;
    CDispatchObject(const CDispatchObject&) = delete;
    CDispatchObject& operator=(const CDispatchObject&) = delete;

    // The object as the C ABI sees it. Borrowed: no reference is added.
    cp_object* Abi() { return &header_; }
    // The C++ object behind `object`, or null when it is not one of ours.
    static CDispatchObject* FromAbi(cp_object* object);

    std::uint32_t AddRef();
    std::uint32_t Release();
    std::uint32_t RefCount() const { return refs_.load(); }

    virtual cp_result GetIdsOfNames(const char* const* names, std::uint32_t count,
                                    cp_dispid* ids) = 0;
    virtual cp_result Invoke(cp_dispid id, std::uint32_t flags, const cp_variant* args,
                             std::uint32_t argCount, cp_variant* result, cp_excepinfo* error) = 0;
    virtual const cp_type_desc* ClassInfo() { return nullptr; }

    // Objects without events keep the default: no sinks accepted.
    virtual bool HasEvents() const { return false; }
    CEventSinks& Sinks() { return sinks_; }

  protected:
    // Called when the last reference goes. Objects created on the heap for
    // their callers keep the default; objects owned by another object (as
    // the application owns its script objects) override it to do nothing.
    virtual void OnFinalRelease() { delete this; }

  private:
    struct Header : cp_object {
        CDispatchObject* owner;
    };
    static const cp_object_vtbl kVtbl;

    Header header_;
    std::atomic<std::uint32_t> refs_{1};
    CEventSinks sinks_;
};

} // namespace dispatch
