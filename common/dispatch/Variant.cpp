#include "dispatch/Variant.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <utility>

namespace dispatch {

namespace {

// A number written in a string, with blanks around it allowed; false for
// anything else, an empty string included.
bool ParseNumber(std::string_view text, double& out) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    if (text.empty()) return false;
    std::string copy(text);
    char* end = nullptr;
    out = std::strtod(copy.c_str(), &end);
    return end == copy.c_str() + copy.size();
}

std::string FormatDouble(double d) {
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15)
        return std::to_string(static_cast<long long>(d));
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.15g", d);
    return buffer;
}

} // namespace

CVariant::CVariant(bool value) {
    cp_variant_init(&v_);
    v_.type = CP_VT_BOOL;
    v_.u.b = value ? 1 : 0;
}

CVariant::CVariant(double value) {
    cp_variant_init(&v_);
    v_.type = CP_VT_DOUBLE;
    v_.u.d = value;
}

CVariant::CVariant(std::string_view utf8) {
    cp_variant_init(&v_);
    cp_variant_set_string(&v_, CP_VT_STRING, utf8.data(), static_cast<uint32_t>(utf8.size()));
}

CVariant::CVariant(cp_object* object) {
    cp_variant_init(&v_);
    v_.type = CP_VT_OBJECT;
    v_.u.obj = object;
    if (object) object->vtbl->add_ref(object);
}

CVariant::CVariant(cp_vartype type, std::int32_t value) {
    cp_variant_init(&v_);
    v_.type = type == CP_VT_I2 ? CP_VT_I2 : CP_VT_I4;
    v_.u.i = type == CP_VT_I2 ? static_cast<std::int16_t>(value) : value;
}

CVariant CVariant::Bytes(std::string_view bytes) {
    CVariant v;
    cp_variant_set_string(&v.v_, CP_VT_BYTES, bytes.data(), static_cast<uint32_t>(bytes.size()));
    return v;
}

CVariant CVariant::Array(const std::vector<CVariant>& items) {
    CVariant v;
    if (CP_FAILED(cp_variant_set_array(&v.v_, static_cast<uint32_t>(items.size())))) return v;
    for (std::size_t i = 0; i < items.size(); ++i)
        CVariant(items[i]).Detach(v.v_.u.a.items[i]);
    return v;
}

std::vector<CVariant> CVariant::Items() const {
    std::vector<CVariant> out;
    if (v_.type != CP_VT_ARRAY) return out;
    out.reserve(v_.u.a.count);
    for (uint32_t i = 0; i < v_.u.a.count; ++i)
        out.emplace_back(v_.u.a.items[i]);
    return out;
}

CVariant CVariant::Adopt(cp_variant& raw) {
    CVariant v;
    v.v_ = raw;
    cp_variant_init(&raw);
    return v;
}

CVariant::CVariant(const cp_variant& borrowed) {
    cp_variant_init(&v_);
    switch (borrowed.type) {
    case CP_VT_STRING:
    case CP_VT_BYTES:
        cp_variant_set_string(&v_, borrowed.type, borrowed.u.s.data, borrowed.u.s.len);
        break;
    case CP_VT_OBJECT:
        v_ = borrowed;
        if (v_.u.obj) v_.u.obj->vtbl->add_ref(v_.u.obj);
        break;
    case CP_VT_ARRAY:
        // A deep copy: the elements belong to the array that holds them.
        if (CP_FAILED(cp_variant_set_array(&v_, borrowed.u.a.count))) break;
        for (uint32_t i = 0; i < borrowed.u.a.count; ++i)
            CVariant(borrowed.u.a.items[i]).Detach(v_.u.a.items[i]);
        break;
    default:
        v_ = borrowed;
    }
}

CVariant::CVariant(const CVariant& other) : CVariant(other.v_) {}

CVariant::CVariant(CVariant&& other) noexcept {
    v_ = other.v_;
    cp_variant_init(&other.v_);
}

CVariant& CVariant::operator=(CVariant other) noexcept {
    std::swap(v_, other.v_);
    return *this;
}

bool CVariant::IsNumeric() const {
    return v_.type == CP_VT_BOOL || v_.type == CP_VT_I2 || v_.type == CP_VT_I4 ||
           v_.type == CP_VT_DOUBLE;
}

double CVariant::ToDouble(bool* ok) const {
    bool good = true;
    double d = 0;
    switch (v_.type) {
    case CP_VT_EMPTY:
        break;
    case CP_VT_BOOL:
        d = v_.u.b ? 1 : 0;
        break;
    case CP_VT_I2:
    case CP_VT_I4:
        d = v_.u.i;
        break;
    case CP_VT_DOUBLE:
        d = v_.u.d;
        break;
    case CP_VT_STRING:
        good = ParseNumber(std::string_view(v_.u.s.data, v_.u.s.len), d);
        break;
    default:
        good = false;
    }
    if (ok) *ok = good;
    return good ? d : 0;
}

std::int32_t CVariant::ToInt(bool* ok) const {
    bool good = false;
    const double d = ToDouble(&good);
    // Automation rounds to the nearest integer, halves to even.
    const double rounded = std::nearbyint(d);
    if (good && (rounded < std::numeric_limits<std::int32_t>::min() ||
                 rounded > std::numeric_limits<std::int32_t>::max()))
        good = false;
    if (ok) *ok = good;
    return good ? static_cast<std::int32_t>(rounded) : 0;
}

bool CVariant::ToBool(bool* ok) const {
    if (v_.type == CP_VT_STRING) {
        const std::string_view s(v_.u.s.data, v_.u.s.len);
        if (s == "true" || s == "True" || s == "TRUE") {
            if (ok) *ok = true;
            return true;
        }
        if (s == "false" || s == "False" || s == "FALSE") {
            if (ok) *ok = true;
            return false;
        }
    }
    bool good = false;
    const double d = ToDouble(&good);
    if (ok) *ok = good;
    return good && d != 0;
}

std::string CVariant::ToString() const {
    switch (v_.type) {
    case CP_VT_BOOL:
        return v_.u.b ? "True" : "False";
    case CP_VT_I2:
    case CP_VT_I4:
        return std::to_string(v_.u.i);
    case CP_VT_DOUBLE:
        return FormatDouble(v_.u.d);
    case CP_VT_STRING:
    case CP_VT_BYTES:
        return std::string(v_.u.s.data, v_.u.s.len);
    default:
        return {};
    }
}

bool CVariant::ConvertTo(cp_vartype type, CVariant& out) const {
    bool ok = true;
    switch (type) {
    case CP_VT_EMPTY:
        out = *this;
        return true;
    case CP_VT_BOOL:
        out = CVariant(ToBool(&ok));
        return ok;
    case CP_VT_I2: {
        const std::int32_t i = ToInt(&ok);
        if (!ok || i < -32768 || i > 32767) return false;
        out = CVariant(CP_VT_I2, i);
        return true;
    }
    case CP_VT_I4:
        out = CVariant(CP_VT_I4, ToInt(&ok));
        return ok;
    case CP_VT_DOUBLE:
        out = CVariant(ToDouble(&ok));
        return ok;
    case CP_VT_STRING:
        if (v_.type == CP_VT_OBJECT || v_.type == CP_VT_ARRAY) return false;
        out = CVariant(std::string_view(ToString()));
        return true;
    case CP_VT_OBJECT:
        if (v_.type != CP_VT_OBJECT && v_.type != CP_VT_EMPTY) return false;
        out = CVariant(Object());
        return true;
    case CP_VT_BYTES:
        if (v_.type == CP_VT_OBJECT || v_.type == CP_VT_ARRAY) return false;
        out = Bytes(ToString());
        return true;
    case CP_VT_ARRAY:
        if (v_.type != CP_VT_ARRAY) return false;
        out = *this;
        return true;
    }
    return false;
}

void CVariant::Detach(cp_variant& into) {
    cp_variant_clear(&into);
    into = v_;
    cp_variant_init(&v_);
}

bool operator==(const CVariant& a, const CVariant& b) {
    if (a.Type() != b.Type()) return false;
    switch (a.Type()) {
    case CP_VT_EMPTY:
        return true;
    case CP_VT_OBJECT:
        return a.Object() == b.Object();
    case CP_VT_ARRAY:
        return a.Items() == b.Items();
    case CP_VT_DOUBLE:
        return a.Raw().u.d == b.Raw().u.d;
    case CP_VT_STRING:
    case CP_VT_BYTES:
        return a.ToString() == b.ToString();
    default:
        return a.Raw().u.i == b.Raw().u.i;
    }
}

} // namespace dispatch
