// CObjectRef: one owned reference to a cp_object, released on destruction.
#pragma once

#include <utility>

#include "dispatch/cellplug.h"

namespace dispatch {

class CObjectRef {
  public:
    CObjectRef() = default;
    // Takes over a reference the caller already owns.
    static CObjectRef Adopt(cp_object* object) {
        CObjectRef r;
        r.object_ = object;
        return r;
    }
    // Adds a reference of its own.
    static CObjectRef Share(cp_object* object) {
        if (object) object->vtbl->add_ref(object);
        return Adopt(object);
    }
    CObjectRef(const CObjectRef& other) : object_(other.object_) {
        if (object_) object_->vtbl->add_ref(object_);
    }
    CObjectRef(CObjectRef&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    CObjectRef& operator=(CObjectRef other) noexcept {
        std::swap(object_, other.object_);
        return *this;
    }
    ~CObjectRef() { Reset(); }

    void Reset() {
        if (cp_object* o = std::exchange(object_, nullptr)) o->vtbl->release(o);
    }
    cp_object* Get() const { return object_; }
    // Hands the reference to a C caller.
    cp_object* Detach() { return std::exchange(object_, nullptr); }
    explicit operator bool() const { return object_ != nullptr; }

  private:
    cp_object* object_ = nullptr;
};

} // namespace dispatch
