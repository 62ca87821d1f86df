// CVariant: an owning C++ wrapper of cp_variant, with the coercions that
// late-bound calls need (a string "12" is the number 12, a number is a
// string, anything non-zero is true).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dispatch/cellplug.h"

namespace dispatch {

class CVariant {
  public:
    CVariant() { cp_variant_init(&v_); }
    CVariant(bool value);
    CVariant(int value) : CVariant(CP_VT_I4, value) {}
    CVariant(double value);
    CVariant(std::string_view utf8);
    CVariant(const char* utf8) : CVariant(std::string_view(utf8)) {}
    // Adds a reference to `object` (which may be null).
    explicit CVariant(cp_object* object);
    // An integer of a given width, CP_VT_I2 or CP_VT_I4.
    CVariant(cp_vartype type, std::int32_t value);
    static CVariant Bytes(std::string_view bytes);
    // A CP_VT_ARRAY of copies of `items`; empty when memory runs out.
    static CVariant Array(const std::vector<CVariant>& items);
    // A copy of a value the caller keeps.
    explicit CVariant(const cp_variant& borrowed);
    // Takes over `raw` and leaves it empty.
    static CVariant Adopt(cp_variant& raw);

    CVariant(const CVariant& other);
    CVariant(CVariant&& other) noexcept;
    CVariant& operator=(CVariant other) noexcept;
    ~CVariant() { cp_variant_clear(&v_); }

    cp_vartype Type() const { return static_cast<cp_vartype>(v_.type); }
    bool IsEmpty() const { return v_.type == CP_VT_EMPTY; }
    bool IsNumeric() const;
    bool IsArray() const { return v_.type == CP_VT_ARRAY; }
    // The elements of an array, copied; none for any other value.
    std::vector<CVariant> Items() const;

    // Coercions; `ok` (when given) says whether the value converted.
    bool ToBool(bool* ok = nullptr) const;
    std::int32_t ToInt(bool* ok = nullptr) const;
    double ToDouble(bool* ok = nullptr) const;
    std::string ToString() const;
    // Borrowed; null unless the variant holds an object.
    cp_object* Object() const { return v_.type == CP_VT_OBJECT ? v_.u.obj : nullptr; }

    // This value converted to `type`, or false when it does not convert
    // (a word for a number, an object for a string).
    bool ConvertTo(cp_vartype type, CVariant& out) const;

    const cp_variant& Raw() const { return v_; }
    // Hands the value over to a C caller's slot, leaving this one empty.
    void Detach(cp_variant& into);

  private:
    cp_variant v_;
};

bool operator==(const CVariant& a, const CVariant& b);

} // namespace dispatch
