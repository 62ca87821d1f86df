#include "Variant.h"

#include <cmath>
#include <new>

namespace vbs {

const std::u16string& CVariant::NoText() {
    static const std::u16string none;
    return none;
}

const std::shared_ptr<IHostObject>& CVariant::NoObject() {
    static const std::shared_ptr<IHostObject> none;
    return none;
}

const std::shared_ptr<CArray>& CVariant::NoArray() {
    static const std::shared_ptr<CArray> none;
    return none;
}

void CVariant::CopyShared(const CVariant& other) {
    switch (other.kind_) {
    case VarKind::String:
        new (&s_) std::shared_ptr<std::u16string>(other.s_);
        break;
    case VarKind::Object:
        new (&obj_) std::shared_ptr<IHostObject>(other.obj_);
        break;
    case VarKind::Array:
        new (&arr_) std::shared_ptr<CArray>(other.arr_);
        break;
    default:
        break;
    }
}

void CVariant::MoveShared(CVariant& other) noexcept {
    switch (other.kind_) {
    // What is left of a moved value keeps its kind and holds nothing: an
    // empty String, Nothing, an Array of no storage.
    case VarKind::String:
        new (&s_) std::shared_ptr<std::u16string>(std::move(other.s_));
        break;
    case VarKind::Object:
        new (&obj_) std::shared_ptr<IHostObject>(std::move(other.obj_));
        break;
    case VarKind::Array:
        new (&arr_) std::shared_ptr<CArray>(std::move(other.arr_));
        break;
    default:
        break;
    }
}

void CVariant::DropShared() noexcept {
    switch (kind_) {
    case VarKind::String:
        s_.~shared_ptr();
        break;
    case VarKind::Object:
        obj_.~shared_ptr();
        break;
    case VarKind::Array:
        arr_.~shared_ptr();
        break;
    default:
        break;
    }
}

CVariant& CVariant::AssignShared(const CVariant& other) {
    // The old shared part goes after the new one is taken: releasing it may
    // free the object that holds `other`.
    const CVariant old(std::move(*this));
    DropShared(); // the moved-from part, which holds nothing
    kind_ = other.kind_, sub_ = other.sub_, i_ = other.i_, d_ = other.d_;
    if (kind_ >= VarKind::String) CopyShared(other);
    return *this;
}

CVariant& CVariant::AssignShared(CVariant&& other) noexcept {
    // As for a copy: `other` may live inside what the old value holds.
    const CVariant old(std::move(*this));
    DropShared();
    kind_ = other.kind_, sub_ = other.sub_, i_ = other.i_, d_ = other.d_;
    if (kind_ >= VarKind::String) MoveShared(other);
    return *this;
}

CVariant CVariant::Null() {
    CVariant v;
    v.kind_ = VarKind::Null;
    return v;
}

CVariant CVariant::DateValue(double serial) {
    CVariant v;
    v.kind_ = VarKind::Date;
    v.d_ = serial;
    return v;
}

CVariant CVariant::Str(std::u16string s) {
    CVariant v;
    v.kind_ = VarKind::String;
    new (&v.s_) std::shared_ptr<std::u16string>(std::make_shared<std::u16string>(std::move(s)));
    return v;
}

CVariant CVariant::Obj(std::shared_ptr<IHostObject> o) {
    CVariant v;
    v.kind_ = VarKind::Object;
    new (&v.obj_) std::shared_ptr<IHostObject>(std::move(o));
    return v;
}

CVariant CVariant::Arr(std::shared_ptr<CArray> a) {
    CVariant v;
    v.kind_ = VarKind::Array;
    new (&v.arr_) std::shared_ptr<CArray>(std::move(a));
    return v;
}

CVariant CVariant::Byte(std::int32_t b) {
    CVariant v = Int(b);
    v.sub_ = SubKind::Byte;
    return v;
}

CVariant CVariant::Single(double d) {
    CVariant v = Dbl(static_cast<double>(static_cast<float>(d)));
    v.sub_ = SubKind::Single;
    return v;
}

CVariant CVariant::Currency(double d) {
    CVariant v = Dbl(std::nearbyint(d * 10000.0) / 10000.0);
    v.sub_ = SubKind::Currency;
    return v;
}

bool CVariant::IsNumberLike() const {
    switch (kind_) {
    case VarKind::Empty:
    case VarKind::Boolean:
    case VarKind::Integer:
    case VarKind::Long:
    case VarKind::Double:
    case VarKind::Date:
        return true;
    default:
        return false;
    }
}

CVariant CVariant::Copy() const {
    if (kind_ != VarKind::Array || !arr_) return *this;
    auto copy = std::make_shared<CArray>();
    copy->upper = arr_->upper;
    copy->items.reserve(arr_->items.size());
    for (const CVariant& item : arr_->items)
        copy->items.push_back(item.Copy());
    return Arr(copy);
}

std::int64_t CArray::Offset(const std::vector<std::int32_t>& index) const {
    if (index.size() != upper.size() || upper.empty()) return -1;
    std::int64_t offset = 0, stride = 1;
    for (std::size_t d = 0; d < index.size(); ++d) {
        if (index[d] < 0 || index[d] > upper[d]) return -1;
        offset += index[d] * stride;
        stride *= static_cast<std::int64_t>(upper[d]) + 1;
    }
    return offset;
}

} // namespace vbs
