#include "DispatchObject.h"

#include "DispatchVariant.h"
#include "dispatch/Enumerator.h"
#include "Utf.h"
#include "VbError.h"

namespace vbs {

CDispatchObject::CDispatchObject(cp_object* object) : object_(object) {
    object_->vtbl->add_ref(object_);
}

CDispatchObject::~CDispatchObject() {
    object_->vtbl->release(object_);
}

std::u16string CDispatchObject::TypeName() const {
    const cp_type_desc* desc =
        object_->vtbl->get_class_info ? object_->vtbl->get_class_info(object_) : nullptr;
    return desc && desc->name ? Utf8ToUtf16(desc->name) : u"Object";
}

bool CDispatchObject::Call(const std::u16string& name, unsigned flags,
                           const std::vector<CVariant>& args, CVariant* result) {
    const std::string utf8 = Utf16ToUtf8(name);
    const char* names[] = {utf8.c_str()};
    cp_dispid id = CP_DISPID_VALUE;
    if (!name.empty() && (CP_FAILED(object_->vtbl->get_ids_of_names(object_, names, 1, &id)) ||
                          id == CP_DISPID_UNKNOWN))
        return false;

    std::vector<cp_variant> in(args.size());
    for (cp_variant& v : in)
        cp_variant_init(&v);
    struct Cleanup {
        std::vector<cp_variant>& vs;
        ~Cleanup() {
            for (cp_variant& v : vs)
                cp_variant_clear(&v);
        }
    } cleanup{in};
    for (std::size_t i = 0; i < args.size(); ++i)
        ToDispatch(args[i], in[i]);

    cp_variant out;
    cp_variant_init(&out);
    cp_excepinfo info{};
    const cp_result r = object_->vtbl->invoke(object_, id, flags, in.data(),
                                              static_cast<std::uint32_t>(in.size()), &out, &info);
    if (r == CP_E_MEMBERNOTFOUND) {
        cp_variant_clear(&out);
        return false;
    }
    if (CP_FAILED(r)) {
        cp_variant_clear(&out);
        throw DispatchError(r, info, name);
    }
    if (result) *result = FromDispatch(out);
    cp_variant_clear(&out);
    return true;
}

// The empty name asks the default member; objects without one (the editor's
// own) answer that they have no such member.
bool CDispatchObject::GetProperty(const std::u16string& name, CVariant& value) {
    return Call(name, CP_INVOKE_PROPERTYGET | CP_INVOKE_METHOD, {}, &value);
}

bool CDispatchObject::SetProperty(const std::u16string& name, const CVariant& value) {
    return Call(name, CP_INVOKE_PROPERTYPUT, {value}, nullptr);
}

bool CDispatchObject::CallMethod(const std::u16string& name, const std::vector<CVariant>& args,
                                 CVariant& result) {
    return Call(name, CP_INVOKE_METHOD | CP_INVOKE_PROPERTYGET, args, &result);
}

// A put passes the indices first and the value last.
bool CDispatchObject::SetIndexedProperty(const std::u16string& name,
                                         const std::vector<CVariant>& args,
                                         const CVariant& value) {
    std::vector<CVariant> all = args;
    all.push_back(value);
    return Call(name, CP_INVOKE_PROPERTYPUT, all, nullptr);
}

namespace {

class CDispatchEnumerator : public IHostEnumerator {
  public:
    explicit CDispatchEnumerator(dispatch::CItemWalker walker) : walker_(std::move(walker)) {}
    bool Next(CVariant& item) override {
        dispatch::CVariant raw;
        cp_result status = CP_OK;
        dispatch::CallResult failure;
        if (walker_.Next(raw, &status, &failure)) {
            item = FromDispatch(raw.Raw());
            return true;
        }
        if (CP_FAILED(status)) throw DispatchError(status, failure.error, u"Next");
        return false;
    }

  private:
    dispatch::CItemWalker walker_;
};

} // namespace

std::unique_ptr<IHostEnumerator> CDispatchObject::NewEnum() {
    dispatch::CItemWalker walker;
    dispatch::CallResult failure;
    const cp_result status = walker.Open(object_, &failure);
    if (status == CP_E_MEMBERNOTFOUND || status == CP_E_UNKNOWNNAME) return nullptr;
    if (CP_FAILED(status)) throw DispatchError(status, failure.error, u"" CP_NEWENUM_NAME);
    return std::make_unique<CDispatchEnumerator>(std::move(walker));
}

} // namespace vbs
