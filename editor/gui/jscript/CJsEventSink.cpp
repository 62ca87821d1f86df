#include "jscript/CJsEventSink.h"

#include <vector>

#include "dispatch/TypeTable.h"
#include "dispatch/Variant.h"
#include "jscript/CJScriptEngine.h"

namespace jscript {

CJsEventSink::CJsEventSink(CJScriptEngine* engine, std::string item, const cp_type_desc& events)
    : engine_(engine), item_(std::move(item)), events_(events) {}

cp_result CJsEventSink::GetIdsOfNames(const char* const* names, std::uint32_t count,
                                      cp_dispid* ids) {
    cp_result status = CP_OK;
    for (std::uint32_t i = 0; i < count; ++i) {
        const cp_member_desc* m = names[i] ? dispatch::FindMember(events_, names[i]) : nullptr;
        ids[i] = m ? m->id : CP_DISPID_UNKNOWN;
        if (!m) status = CP_E_UNKNOWNNAME;
    }
    return status;
}

cp_result CJsEventSink::Invoke(cp_dispid id, std::uint32_t, const cp_variant* args,
                               std::uint32_t argCount, cp_variant*, cp_excepinfo*) {
    const cp_member_desc* event = dispatch::FindMember(events_, id);
    if (!event) return CP_E_MEMBERNOTFOUND;
    if (!engine_) return CP_OK;
    std::vector<dispatch::CVariant> values;
    for (std::uint32_t i = 0; i < argCount; ++i)
        values.emplace_back(args[i]);
    engine_->RunHandler(item_, event->name, values);
    return CP_OK;
}

} // namespace jscript
