// Variants across the automation boundary. Strings travel as UTF-8; raw
// bytes from the object model are code page 936 text and arrive as Unicode.
#pragma once

#include "Variant.h"
#include "dispatch/cellplug.h"

namespace vbs {

// Fills `out` (which must be initialised); throws a type mismatch for a
// value the boundary cannot carry (an array, or an object of the engine's own).
void ToDispatch(const CVariant& in, cp_variant& out);
CVariant FromDispatch(const cp_variant& in);

// The CVbError for a failed call, from its status and exception record.
struct CVbError;
CVbError DispatchError(cp_result status, const cp_excepinfo& info, const std::u16string& member);

} // namespace vbs
