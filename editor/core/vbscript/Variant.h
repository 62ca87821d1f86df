// A VBScript value: one of the variant kinds the language knows, with
// Unicode strings, shared arrays and host objects.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vbs {

class IHostObject;
struct CArray;

// Ordered so that the numeric kinds compare by how wide they are.
enum class VarKind { Empty, Null, Boolean, Integer, Long, Double, Date, String, Object, Array };

// Narrower subtypes that compute as their wider kind (Byte as Integer,
// Single and Currency as Double) but keep their own TypeName and VarType.
enum class SubKind : std::uint8_t { None, Byte, Single, Currency };

class CVariant {
  public:
    CVariant() noexcept {}
    // Numbers copy as words; the shared part is taken only by the kinds that have one.
    CVariant(const CVariant& other)
        : kind_(other.kind_), sub_(other.sub_), i_(other.i_), d_(other.d_) {
        if (kind_ >= VarKind::String) CopyShared(other);
    }
    CVariant(CVariant&& other) noexcept
        : kind_(other.kind_), sub_(other.sub_), i_(other.i_), d_(other.d_) {
        if (kind_ >= VarKind::String) MoveShared(other);
    }
    CVariant& operator=(const CVariant& other) {
        if (this == &other) return *this;
        if (kind_ >= VarKind::String) return AssignShared(other);
        kind_ = other.kind_, sub_ = other.sub_, i_ = other.i_, d_ = other.d_;
        if (kind_ >= VarKind::String) CopyShared(other);
        return *this;
    }
    CVariant& operator=(CVariant&& other) noexcept {
        if (this == &other) return *this;
        if (kind_ >= VarKind::String) return AssignShared(std::move(other));
        kind_ = other.kind_, sub_ = other.sub_, i_ = other.i_, d_ = other.d_;
        if (kind_ >= VarKind::String) MoveShared(other);
        return *this;
    }
    ~CVariant() {
        if (kind_ >= VarKind::String) DropShared();
    }
    static CVariant Null();
    static CVariant Bool(bool b);
    static CVariant Int(std::int32_t i); // 16-bit Integer; the caller keeps it in range
    static CVariant Long(std::int32_t i);
    static CVariant Dbl(double d);
    static CVariant DateValue(double serial);
    static CVariant Str(std::u16string s);
    static CVariant Obj(std::shared_ptr<IHostObject> o); // null is Nothing
    static CVariant Arr(std::shared_ptr<CArray> a);
    static CVariant Byte(std::int32_t b); // 0..255; the caller checks the range
    static CVariant Single(double d);     // rounded to float precision
    static CVariant Currency(double d);   // rounded to four decimals

    VarKind Kind() const { return kind_; }
    SubKind Sub() const { return sub_; }
    bool IsEmpty() const { return kind_ == VarKind::Empty; }
    bool IsNull() const { return kind_ == VarKind::Null; }
    bool IsObject() const { return kind_ == VarKind::Object; }
    bool IsArray() const { return kind_ == VarKind::Array; }
    bool IsString() const { return kind_ == VarKind::String; }
    // Integer, Long, Double, Date, Boolean and Empty take part in arithmetic as numbers.
    bool IsNumberLike() const;

    bool BoolValue() const { return i_ != 0; }
    std::int32_t IntValue() const { return i_; }
    double DoubleValue() const { return d_; }
    const std::u16string& StrValue() const {
        return kind_ == VarKind::String && s_ ? *s_ : NoText();
    }
    const std::shared_ptr<IHostObject>& ObjValue() const {
        return kind_ == VarKind::Object ? obj_ : NoObject();
    }
    const std::shared_ptr<CArray>& ArrValue() const {
        return kind_ == VarKind::Array ? arr_ : NoArray();
    }

    // Arrays are values in VBScript: assigning one copies its elements.
    CVariant Copy() const;

    // Copies of a String share its text, which never changes while shared.
    // The text itself when this value is its only holder (so it may grow in
    // place), else null.
    std::u16string* UniqueText() {
        return kind_ == VarKind::String && s_.use_count() == 1 ? s_.get() : nullptr;
    }
    // Which text this value shares, to learn whether two values share one.
    const void* TextIdentity() const { return kind_ == VarKind::String ? s_.get() : nullptr; }

  private:
    static const std::u16string& NoText();
    static const std::shared_ptr<IHostObject>& NoObject();
    static const std::shared_ptr<CArray>& NoArray();
    // The shared part of a String, Object or Array, made or ended as the kind says.
    void CopyShared(const CVariant& other);
    void MoveShared(CVariant& other) noexcept;
    void DropShared() noexcept;
    // Assignment over a value that holds a shared part.
    CVariant& AssignShared(const CVariant& other);
    CVariant& AssignShared(CVariant&& other) noexcept;

    VarKind kind_ = VarKind::Empty;
    SubKind sub_ = SubKind::None;
    std::int32_t i_ = 0;
    double d_ = 0;
    // Numbers copy as plain words; only the kinds from String on hold a
    // shared part, one at a time, so the three share their place.
    union {
        std::shared_ptr<std::u16string> s_; // null only in a String moved from
        std::shared_ptr<IHostObject> obj_;  // null is Nothing
        std::shared_ptr<CArray> arr_;
    };
};

// A zero-based array of one or more dimensions, the first index varying fastest.
struct CArray {
    std::vector<std::int32_t> upper; // upper bound per dimension; empty for Dim a()
    std::vector<CVariant> items;
    bool fixed = false; // declared with bounds by Dim: ReDim refuses it

    // Element offset for the given indices, or -1 when one is out of range.
    std::int64_t Offset(const std::vector<std::int32_t>& index) const;
};

// The plain kinds are made where they are used: loops make them by the million.
inline CVariant CVariant::Bool(bool b) {
    CVariant v;
    v.kind_ = VarKind::Boolean;
    v.i_ = b ? -1 : 0;
    return v;
}

inline CVariant CVariant::Int(std::int32_t i) {
    CVariant v;
    v.kind_ = VarKind::Integer;
    v.i_ = i;
    return v;
}

inline CVariant CVariant::Long(std::int32_t i) {
    CVariant v;
    v.kind_ = VarKind::Long;
    v.i_ = i;
    return v;
}

inline CVariant CVariant::Dbl(double d) {
    CVariant v;
    v.kind_ = VarKind::Double;
    v.d_ = d;
    return v;
}

} // namespace vbs
