#include "dispatch/Enumerator.h"

#include "dispatch/TypeTable.h"

namespace dispatch {

namespace {
constexpr cp_dispid kNextId = 1;
} // namespace

cp_object* CListEnumerator::Create(std::vector<CVariant> items) {
    return (new CListEnumerator(std::move(items)))->Abi();
}

cp_result CListEnumerator::GetIdsOfNames(const char* const* names, std::uint32_t count,
                                         cp_dispid* ids) {
    cp_result r = CP_OK;
    for (std::uint32_t i = 0; i < count; ++i) {
        ids[i] = names[i] && NamesEqual(names[i], CP_ENUM_NEXT_NAME) ? kNextId : CP_DISPID_UNKNOWN;
        if (ids[i] == CP_DISPID_UNKNOWN) r = CP_E_UNKNOWNNAME;
    }
    return r;
}

cp_result CListEnumerator::Invoke(cp_dispid id, std::uint32_t flags, const cp_variant*,
                                  std::uint32_t argCount, cp_variant* result, cp_excepinfo*) {
    if (id != kNextId || !(flags & CP_INVOKE_METHOD)) return CP_E_MEMBERNOTFOUND;
    if (argCount) return CP_E_BADPARAMCOUNT;
    if (result) cp_variant_clear(result);
    if (next_ >= items_.size()) return CP_FALSE;
    CVariant item = items_[next_++];
    if (result) item.Detach(*result);
    return CP_OK;
}

cp_result CItemWalker::Open(cp_object* collection, CallResult* failure) {
    enumerator_.Reset();
    const cp_dispid id = IdOfName(collection, CP_NEWENUM_NAME);
    if (id == CP_DISPID_UNKNOWN) return CP_E_MEMBERNOTFOUND;
    CallResult r = InvokeById(collection, id, CP_INVOKE_PROPERTYGET | CP_INVOKE_METHOD);
    if (!r.Ok()) {
        if (failure) *failure = r;
        return r.status;
    }
    cp_object* object = r.value.Object();
    if (!object) return CP_E_TYPEMISMATCH;
    next_ = IdOfName(object, CP_ENUM_NEXT_NAME);
    if (next_ == CP_DISPID_UNKNOWN) return CP_E_TYPEMISMATCH;
    enumerator_ = CObjectRef::Share(object);
    return CP_OK;
}

bool CItemWalker::Next(CVariant& item, cp_result* status, CallResult* failure) {
    if (status) *status = CP_FALSE;
    if (!enumerator_) return false;
    CallResult r = InvokeById(enumerator_.Get(), next_, CP_INVOKE_METHOD);
    if (status) *status = r.status;
    if (r.status != CP_OK) {
        if (failure && CP_FAILED(r.status)) *failure = r;
        enumerator_.Reset(); // at the end, or broken: either way no more
        return false;
    }
    item = std::move(r.value);
    return true;
}

} // namespace dispatch
