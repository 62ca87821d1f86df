#include "dispatch/DispatchObject.h"

namespace dispatch {

namespace {

CDispatchObject* Owner(cp_object* self) {
    return CDispatchObject::FromAbi(self);
}

uint32_t ThunkAddRef(cp_object* self) {
    return Owner(self)->AddRef();
}

uint32_t ThunkRelease(cp_object* self) {
    return Owner(self)->Release();
}

cp_result ThunkGetIds(cp_object* self, const char* const* names, uint32_t count, cp_dispid* ids) {
    if ((!names || !ids) && count) return CP_E_POINTER;
    return Owner(self)->GetIdsOfNames(names, count, ids);
}

cp_result ThunkInvoke(cp_object* self, cp_dispid id, uint32_t flags, const cp_variant* args,
                      uint32_t argCount, cp_variant* result, cp_excepinfo* error) {
    if (!args && argCount) return CP_E_POINTER;
    return Owner(self)->Invoke(id, flags, args, argCount, result, error);
}

const cp_type_desc* ThunkClassInfo(cp_object* self) {
    return Owner(self)->ClassInfo();
}

cp_result ThunkAdvise(cp_object* self, cp_object* sink, uint32_t* cookie) {
    CDispatchObject* owner = Owner(self);
    if (!owner->HasEvents()) return CP_E_NOTIMPL;
    if (!sink || !cookie) return CP_E_POINTER;
    *cookie = owner->Sinks().Advise(sink);
    return CP_OK;
}

cp_result ThunkUnadvise(cp_object* self, uint32_t cookie) {
    CDispatchObject* owner = Owner(self);
    if (!owner->HasEvents()) return CP_E_NOTIMPL;
    return owner->Sinks().Unadvise(cookie) ? CP_OK : CP_E_INVALIDARG;
}

} // namespace

const cp_object_vtbl CDispatchObject::kVtbl = {
    ThunkAddRef, ThunkRelease, ThunkGetIds, ThunkInvoke, ThunkClassInfo, ThunkAdvise, ThunkUnadvise,
};

CDispatchObject::CDispatchObject() {
    header_.vtbl = &kVtbl;
    header_.owner = this;
}

CDispatchObject* CDispatchObject::FromAbi(cp_object* object) {
    if (!object || object->vtbl != &kVtbl) return nullptr;
    return static_cast<Header*>(object)->owner;
}

std::uint32_t CDispatchObject::AddRef() {
    return ++refs_;
}

std::uint32_t CDispatchObject::Release() {
    const std::uint32_t left = --refs_;
    if (left == 0) OnFinalRelease();
    return left;
}

} // namespace dispatch
