#include "EventSink.h"

#include <vector>

#include "DispatchVariant.h"
#include "Utf.h"
#include "VbEngine.h"

namespace vbs {

namespace {

CEventSink* Self(cp_object* o) {
    return reinterpret_cast<CEventSink*>(o);
}

uint32_t AddRef(cp_object* o) {
    return ++Self(o)->refs;
}

uint32_t Release(cp_object* o) {
    const std::uint32_t left = --Self(o)->refs;
    if (left == 0) delete Self(o);
    return left;
}

const cp_member_desc* Member(const CEventSink* sink, cp_dispid id) {
    if (!sink->events) return nullptr;
    for (uint32_t i = 0; i < sink->events->member_count; ++i)
        if (sink->events->members[i].id == id) return &sink->events->members[i];
    return nullptr;
}

cp_result GetIds(cp_object* o, const char* const* names, uint32_t count, cp_dispid* ids) {
    const CEventSink* sink = Self(o);
    cp_result r = CP_OK;
    for (uint32_t n = 0; n < count; ++n) {
        ids[n] = CP_DISPID_UNKNOWN;
        const std::u16string wanted = AsciiLower(Utf8ToUtf16(names[n]));
        for (uint32_t i = 0; sink->events && i < sink->events->member_count; ++i)
            if (AsciiLower(Utf8ToUtf16(sink->events->members[i].name)) == wanted)
                ids[n] = sink->events->members[i].id;
        if (ids[n] == CP_DISPID_UNKNOWN) r = CP_E_UNKNOWNNAME;
    }
    return r;
}

// An event: run the script's handler. Its errors are the engine's to
// report, so the item always hears success and goes on to its next sink.
cp_result Invoke(cp_object* o, cp_dispid id, uint32_t, const cp_variant* args, uint32_t argCount,
                 cp_variant* result, cp_excepinfo*) {
    CEventSink* sink = Self(o);
    if (result) cp_variant_init(result);
    const cp_member_desc* member = Member(sink, id);
    if (!member) return CP_E_MEMBERNOTFOUND;
    if (!sink->engine) return CP_OK;
    std::vector<CVariant> values;
    for (uint32_t i = 0; i < argCount; ++i)
        values.push_back(FromDispatch(args[i]));
    AddRef(o); // the handler may close the engine and drop the sink
    sink->engine->FireEvent(sink->item, Utf8ToUtf16(member->name), values);
    Release(o);
    return CP_OK;
}

const cp_type_desc* NoClassInfo(cp_object*) {
    return nullptr;
}

cp_result NoAdvise(cp_object*, cp_object*, uint32_t*) {
    return CP_E_NOTIMPL;
}

cp_result NoUnadvise(cp_object*, uint32_t) {
    return CP_E_NOTIMPL;
}

const cp_object_vtbl kSinkTable = {AddRef,      Release,  GetIds,    Invoke,
                                   NoClassInfo, NoAdvise, NoUnadvise};

} // namespace

CEventSink* CEventSink::Create(CVbEngine* engine, std::u16string item, const cp_type_desc* events) {
    auto* sink = new CEventSink;
    sink->header.vtbl = &kSinkTable;
    sink->engine = engine;
    sink->item = std::move(item);
    sink->events = events;
    return sink;
}

} // namespace vbs
