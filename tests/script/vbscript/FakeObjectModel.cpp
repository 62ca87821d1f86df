#include "FakeObjectModel.h"

#include "script/TypeLibrary.h"

#include <cstring>

namespace vbstest {

namespace {

FakeObject* Self(cp_object* o) {
    return reinterpret_cast<FakeObject*>(o);
}

uint32_t AddRef(cp_object* o) {
    return static_cast<uint32_t>(++Self(o)->refs);
}

// The objects live as long as the model; counting still shows leaks.
uint32_t Release(cp_object* o) {
    return static_cast<uint32_t>(--Self(o)->refs);
}

const cp_type_desc* DefaultInterface(const FakeObject* o) {
    return o->cls ? o->cls->default_interface : nullptr;
}

cp_result GetIds(cp_object* o, const char* const* names, uint32_t count, cp_dispid* ids) {
    const cp_type_desc* itf = DefaultInterface(Self(o));
    cp_result r = CP_OK;
    for (uint32_t n = 0; n < count; ++n) {
        ids[n] = CP_DISPID_UNKNOWN;
        for (uint32_t i = 0; itf && i < itf->member_count; ++i)
            if (strcasecmp(itf->members[i].name, names[n]) == 0) ids[n] = itf->members[i].id;
        if (ids[n] == CP_DISPID_UNKNOWN) r = CP_E_UNKNOWNNAME;
    }
    return r;
}

cp_result Invoke(cp_object* o, cp_dispid id, uint32_t flags, const cp_variant* args, uint32_t count,
                 cp_variant* result, cp_excepinfo* error) {
    std::vector<cp_variant> list(args, args + count);
    cp_variant ignored;
    cp_variant_init(&ignored);
    const cp_result r = Self(o)->handler(id, flags, list, result ? result : &ignored, error);
    cp_variant_clear(&ignored);
    return r;
}

const cp_type_desc* ClassInfo(cp_object* o) {
    return Self(o)->cls;
}

cp_result Advise(cp_object* o, cp_object* sink, uint32_t* cookie) {
    FakeObject* self = Self(o);
    sink->vtbl->add_ref(sink);
    *cookie = self->nextCookie++;
    self->sinks[*cookie] = sink;
    return CP_OK;
}

cp_result Unadvise(cp_object* o, uint32_t cookie) {
    FakeObject* self = Self(o);
    const auto it = self->sinks.find(cookie);
    if (it == self->sinks.end()) return CP_E_INVALIDARG;
    cp_object* sink = it->second;
    self->sinks.erase(it);
    sink->vtbl->release(sink);
    return CP_OK;
}

const cp_object_vtbl kTable = {AddRef, Release, GetIds, Invoke, ClassInfo, Advise, Unadvise};

// The editor's own type library: the engine sees the same names, ids and
// enumerations as in the editor.
const cp_type_desc* ClassType(const char* name) {
    const cp_typelib& lib = script::CellscribeTypeLib();
    for (uint32_t i = 0; i < lib.type_count; ++i)
        if (std::strcmp(lib.types[i].name, name) == 0) return &lib.types[i];
    return nullptr;
}

int IntArg(const cp_variant& v) {
    if (v.type == CP_VT_DOUBLE) return static_cast<int>(v.u.d);
    return v.u.i;
}

std::string TextArg(const cp_variant& v) {
    if (v.type == CP_VT_STRING) return std::string(v.u.s.data, v.u.s.len);
    if (v.type == CP_VT_BOOL) return v.u.b ? "True" : "False";
    return std::to_string(IntArg(v));
}

void SetInt(cp_variant* out, int type, int value) {
    cp_variant_clear(out);
    out->type = type;
    out->u.i = value;
}

} // namespace

const cp_typelib& FakeTypeLib() {
    return script::CellscribeTypeLib();
}

FakeObject::FakeObject() {
    header.vtbl = &kTable;
}

void FakeObject::Fire(cp_dispid id, const std::vector<cp_variant>& args) {
    const auto sinksNow = sinks; // a handler may disconnect
    for (const auto& [cookie, sink] : sinksNow)
        sink->vtbl->invoke(sink, id, CP_INVOKE_METHOD, args.data(),
                           static_cast<uint32_t>(args.size()), nullptr, nullptr);
}

FakeObjectModel::FakeObjectModel() {
    application.cls = ClassType(script::kApplicationClass);
    window.cls = ClassType(script::kWindowClass);
    application.handler = [this](cp_dispid id, unsigned flags, const std::vector<cp_variant>&,
                                 cp_variant* out, cp_excepinfo* error) -> cp_result {
        if (flags & CP_INVOKE_PROPERTYPUT) {
            cp_excepinfo_set(error, CP_E_SETNOTSUPPORTED, 383, "Cellscribe",
                             "Property is read-only");
            return CP_E_EXCEPTION;
        }
        switch (id) {
        case 1:
            return cp_variant_set_string(out, CP_VT_STRING, "Cellscribe3.0.0010", 18);
        case 2:
            cp_variant_clear(out);
            out->type = CP_VT_OBJECT;
            out->u.obj = window.Abi();
            window.Abi()->vtbl->add_ref(window.Abi());
            return CP_OK;
        case 3:
            return cp_variant_set_string(out, CP_VT_STRING, "/opt/cellscribe", 15);
        }
        return CP_E_MEMBERNOTFOUND;
    };
    window.handler = [this](cp_dispid id, unsigned flags, const std::vector<cp_variant>& args,
                            cp_variant* out, cp_excepinfo*) -> cp_result {
        const bool put = (flags & CP_INVOKE_PROPERTYPUT) != 0;
        // Every parameter but MessageBox's text and caption is a number;
        // numbers are taken for text too, as the platform's coercion does.
        for (std::size_t i = 0; i < args.size(); ++i) {
            const bool text = id == 6 && i < 2;
            const bool number = args[i].type == CP_VT_I2 || args[i].type == CP_VT_I4 ||
                                args[i].type == CP_VT_DOUBLE || args[i].type == CP_VT_BOOL;
            if (!number && !(text && args[i].type == CP_VT_STRING)) return CP_E_TYPEMISMATCH;
        }
        switch (id) {
        case 1:
        case 2: {
            int& caret = id == 1 ? caretX : caretY;
            const int size = id == 1 ? pageWidth : pageHeight;
            if (!put) {
                SetInt(out, id == 1 ? CP_VT_I2 : CP_VT_I4, caret + 1);
                return CP_OK;
            }
            if (args.size() != 1) return CP_E_BADPARAMCOUNT;
            const int v = IntArg(args[0]) - 1;
            caret = v > size - 1 || v < 0 ? 0 : v;
            return CP_OK;
        }
        case 3:
            if (args.size() != 1) return CP_E_BADPARAMCOUNT;
            timers[nextTimer] = IntArg(args[0]);
            SetInt(out, CP_VT_I4, nextTimer++);
            return CP_OK;
        case 4:
            if (args.size() != 1) return CP_E_BADPARAMCOUNT;
            timers.erase(IntArg(args[0]));
            return CP_OK;
        case 5: {
            if (args.size() != 2) return CP_E_BADPARAMCOUNT;
            const int x = IntArg(args[0]), y = IntArg(args[1]);
            const bool ok = x >= 1 && x <= pageWidth && y >= 1 && y <= pageHeight;
            if (ok) caretX = x - 1, caretY = y - 1;
            cp_variant_clear(out);
            out->type = CP_VT_BOOL;
            out->u.b = ok ? 1 : 0;
            return CP_OK;
        }
        case 6: {
            if (args.size() != 3) return CP_E_BADPARAMCOUNT;
            boxes.push_back({TextArg(args[0]), TextArg(args[1]), IntArg(args[2])});
            if (onMessageBox) onMessageBox();
            int answer = 1;
            if (!answers.empty()) answer = answers.front(), answers.pop_front();
            SetInt(out, CP_VT_I4, answer);
            return CP_OK;
        }
        }
        return CP_E_MEMBERNOTFOUND;
    };
}

FakeObjectModel::~FakeObjectModel() = default;

cp_object* FakeObjectModel::GetItemObject(const std::string& name) {
    cp_object* o = nullptr;
    if (strcasecmp(name.c_str(), "Application") == 0) o = application.Abi();
    if (strcasecmp(name.c_str(), "Window") == 0) o = window.Abi();
    if (o) o->vtbl->add_ref(o);
    return o;
}

const cp_type_desc* FakeObjectModel::GetItemTypeInfo(const std::string& name) {
    if (strcasecmp(name.c_str(), "Application") == 0) return application.cls;
    if (strcasecmp(name.c_str(), "Window") == 0) return window.cls;
    return nullptr;
}

bool FakeObjectModel::Start(script::IScriptEngine& engine, const std::string& text) {
    using namespace script;
    if (!engine.SetSite(this) || !engine.InitNew()) return false;
    engine.AddTypeLib(FakeTypeLib());
    engine.AddNamedItem("Application", kItemVisible | kItemIsSource | kItemGlobalMembers);
    engine.AddNamedItem("Window", kItemVisible | kItemIsSource);
    const bool parsed = engine.ParseScriptText(text, "Application", 0);
    return engine.Connect() && parsed;
}

void FakeObjectModel::Tick(int timerId) {
    cp_variant id;
    cp_variant_init(&id);
    id.type = CP_VT_I4;
    id.u.i = timerId;
    window.Fire(1, {id});
}

void FakeObjectModel::Quit() {
    application.Fire(2, {});
}

} // namespace vbstest
