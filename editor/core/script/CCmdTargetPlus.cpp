#include "script/CCmdTargetPlus.h"

#include <cassert>

#include "dispatch/TypeTable.h"
#include "script/TypeLibrary.h"

namespace script {

using dispatch::CVariant;

namespace {

const cp_type_desc* Lookup(const char* name) {
    return name ? dispatch::FindType(CellscribeTypeLib(), name) : nullptr;
}

} // namespace

CCmdTargetPlus::CCmdTargetPlus(const char* dispatchInterface, const char* eventInterface,
                               const char* className)
    : interface_(Lookup(dispatchInterface)), events_(Lookup(eventInterface)),
      class_(Lookup(className)) {
    assert(interface_);
}

cp_result CCmdTargetPlus::GetIdsOfNames(const char* const* names, std::uint32_t count,
                                        cp_dispid* ids) {
    cp_result status = CP_OK;
    for (std::uint32_t i = 0; i < count; ++i) {
        const cp_member_desc* m = names[i] ? dispatch::FindMember(*interface_, names[i]) : nullptr;
        ids[i] = m ? m->id : CP_DISPID_UNKNOWN;
        if (!m) status = CP_E_UNKNOWNNAME;
    }
    return status;
}

cp_result CCmdTargetPlus::Invoke(cp_dispid id, std::uint32_t flags, const cp_variant* args,
                                 std::uint32_t argCount, cp_variant* result, cp_excepinfo* error) {
    const cp_member_desc* member = dispatch::FindMember(*interface_, id);
    if (!member) return CP_E_MEMBERNOTFOUND;
    const bool isProperty = member->kind != CP_MEMBER_METHOD;
    const bool put = (flags & CP_INVOKE_PROPERTYPUT) != 0;

    std::vector<CVariant> converted;
    if (put) {
        if (!isProperty) return CP_E_MEMBERNOTFOUND;
        if (member->kind == CP_MEMBER_PROPERTY_RO) {
            cp_excepinfo_set(error, CP_E_SETNOTSUPPORTED, 383, "Cellscribe",
                             "Property is read-only");
            return CP_E_EXCEPTION;
        }
        if (argCount != 1) return CP_E_BADPARAMCOUNT;
        converted.emplace_back();
        if (!CVariant(args[0]).ConvertTo(static_cast<cp_vartype>(member->result_type),
                                         converted[0]))
            return CP_E_TYPEMISMATCH;
    } else {
        const bool wanted = isProperty ? (flags & (CP_INVOKE_PROPERTYGET | CP_INVOKE_METHOD))
                                       : (flags & CP_INVOKE_METHOD);
        if (!wanted) return CP_E_MEMBERNOTFOUND;
        if (argCount != member->param_count) return CP_E_BADPARAMCOUNT;
        for (std::uint32_t i = 0; i < argCount; ++i) {
            CVariant value;
            if (!CVariant(args[i]).ConvertTo(static_cast<cp_vartype>(member->params[i].type),
                                             value))
                return CP_E_TYPEMISMATCH;
            converted.push_back(std::move(value));
        }
    }

    CVariant answer;
    const cp_result status = InvokeMember(*member, put, converted, answer, error);
    if (CP_FAILED(status) || put || !result) return status;
    CVariant typed;
    if (member->result_type == CP_VT_EMPTY ||
        !answer.ConvertTo(static_cast<cp_vartype>(member->result_type), typed))
        typed = std::move(answer);
    typed.Detach(*result);
    return status;
}

void CCmdTargetPlus::FireEvent(cp_dispid id, const std::vector<CVariant>& args) {
    std::vector<cp_variant> raw;
    raw.reserve(args.size());
    for (const CVariant& a : args)
        raw.push_back(a.Raw());
    Sinks().Fire(id, raw.data(), static_cast<std::uint32_t>(raw.size()));
}

} // namespace script
