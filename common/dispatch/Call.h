// Late-bound calls by name on any cp_object: the caller's side of the ABI.
#pragma once

#include <string>
#include <vector>

#include "dispatch/Variant.h"
#include "dispatch/cellplug.h"

namespace dispatch {

struct CallResult {
    cp_result status = CP_OK;
    CVariant value;
    cp_excepinfo error{};
    bool Ok() const { return CP_SUCCEEDED(status); }
};

// The dispatch id of `name`, or CP_DISPID_UNKNOWN.
cp_dispid IdOfName(cp_object* object, const std::string& name);

CallResult InvokeById(cp_object* object, cp_dispid id, unsigned flags,
                      const std::vector<CVariant>& args = {});
// Looks the name up, then invokes it; an unknown name answers
// CP_E_UNKNOWNNAME.
CallResult InvokeByName(cp_object* object, const std::string& name, unsigned flags,
                        const std::vector<CVariant>& args = {});

inline CallResult GetProperty(cp_object* object, const std::string& name) {
    return InvokeByName(object, name, CP_INVOKE_PROPERTYGET);
}
inline CallResult PutProperty(cp_object* object, const std::string& name, const CVariant& v) {
    return InvokeByName(object, name, CP_INVOKE_PROPERTYPUT, {v});
}
inline CallResult CallMethod(cp_object* object, const std::string& name,
                             const std::vector<CVariant>& args = {}) {
    return InvokeByName(object, name, CP_INVOKE_METHOD, args);
}

} // namespace dispatch
