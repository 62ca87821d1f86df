#include "Variant.h"

#include <cmath>

namespace vbs {

CVariant CVariant::Null() {
    CVariant v;
    v.kind_ = VarKind::Null;
    return v;
}

CVariant CVariant::Bool(bool b) {
    CVariant v;
    v.kind_ = VarKind::Boolean;
    v.i_ = b ? -1 : 0;
    return v;
}

CVariant CVariant::Int(std::int32_t i) {
    CVariant v;
    v.kind_ = VarKind::Integer;
    v.i_ = i;
    return v;
}

CVariant CVariant::Long(std::int32_t i) {
    CVariant v;
    v.kind_ = VarKind::Long;
    v.i_ = i;
    return v;
}

CVariant CVariant::Dbl(double d) {
    CVariant v;
    v.kind_ = VarKind::Double;
    v.d_ = d;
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
    v.s_ = std::move(s);
    return v;
}

CVariant CVariant::Obj(std::shared_ptr<IHostObject> o) {
    CVariant v;
    v.kind_ = VarKind::Object;
    v.obj_ = std::move(o);
    return v;
}

CVariant CVariant::Arr(std::shared_ptr<CArray> a) {
    CVariant v;
    v.kind_ = VarKind::Array;
    v.arr_ = std::move(a);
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
