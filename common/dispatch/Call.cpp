#include "dispatch/Call.h"

namespace dispatch {

cp_dispid IdOfName(cp_object* object, const std::string& name) {
    const char* names[] = {name.c_str()};
    cp_dispid id = CP_DISPID_UNKNOWN;
    if (!object || CP_FAILED(object->vtbl->get_ids_of_names(object, names, 1, &id)))
        return CP_DISPID_UNKNOWN;
    return id;
}

CallResult InvokeById(cp_object* object, cp_dispid id, unsigned flags,
                      const std::vector<CVariant>& args) {
    CallResult r;
    if (!object) {
        r.status = CP_E_POINTER;
        return r;
    }
    std::vector<cp_variant> raw;
    raw.reserve(args.size());
    for (const CVariant& a : args)
        raw.push_back(a.Raw()); // borrowed for the call, not freed here
    cp_variant result;
    cp_variant_init(&result);
    r.status = object->vtbl->invoke(object, id, flags, raw.data(),
                                    static_cast<uint32_t>(raw.size()), &result, &r.error);
    r.value = CVariant::Adopt(result);
    return r;
}

CallResult InvokeByName(cp_object* object, const std::string& name, unsigned flags,
                        const std::vector<CVariant>& args) {
    const cp_dispid id = IdOfName(object, name);
    if (id == CP_DISPID_UNKNOWN) {
        CallResult r;
        r.status = CP_E_UNKNOWNNAME;
        return r;
    }
    return InvokeById(object, id, flags, args);
}

} // namespace dispatch
