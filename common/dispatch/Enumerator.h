// Walking collections over the ABI (see CP_NEWENUM_NAME in cellplug.h):
// CListEnumerator is the enumerator a collection of ours hands out, and
// CItemWalker the caller's side that takes any collection's elements one by
// one, so a script engine can stop between two of them.
#pragma once

#include <cstddef>
#include <vector>

#include "dispatch/Call.h"
#include "dispatch/DispatchObject.h"
#include "dispatch/ObjectRef.h"
#include "dispatch/Variant.h"

namespace dispatch {

// An enumerator over a copy of the elements taken when it was made.
class CListEnumerator : public CDispatchObject {
  public:
    // A new enumerator with one reference, for the caller.
    static cp_object* Create(std::vector<CVariant> items);

    cp_result GetIdsOfNames(const char* const* names, std::uint32_t count,
                            cp_dispid* ids) override;
    cp_result Invoke(cp_dispid id, std::uint32_t flags, const cp_variant* args,
                     std::uint32_t argCount, cp_variant* result, cp_excepinfo* error) override;

  private:
    explicit CListEnumerator(std::vector<CVariant> items) : items_(std::move(items)) {}
    std::vector<CVariant> items_;
    std::size_t next_ = 0;
};

class CItemWalker {
  public:
    // Asks `collection` for its enumerator. CP_E_MEMBERNOTFOUND when the
    // object is no collection; another failure as the object raised it
    // (in `failure`).
    cp_result Open(cp_object* collection, CallResult* failure = nullptr);
    // The next element; false at the end or on a failure (then `status`
    // tells which and `failure` has what the enumerator raised).
    bool Next(CVariant& item, cp_result* status = nullptr, CallResult* failure = nullptr);

  private:
    CObjectRef enumerator_;
    cp_dispid next_ = CP_DISPID_UNKNOWN;
};

} // namespace dispatch
