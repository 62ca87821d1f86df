// Values across the automation boundary: kinds both ways, UTF-8 text, code
// page 936 bytes from the object model, and the errors of failed calls.
#include <gtest/gtest.h>

#include <cstring>

#include "VbsHarness.h"
#include "vbscript/DispatchVariant.h"
#include "vbscript/ErrObject.h"
#include "vbscript/VbError.h"

namespace {

using vbs::CVariant;

cp_variant Text(int type, const char* bytes) {
    cp_variant v;
    cp_variant_init(&v);
    cp_variant_set_string(&v, type, bytes, static_cast<uint32_t>(std::strlen(bytes)));
    return v;
}

cp_variant Number(int type, int32_t i) {
    cp_variant v;
    cp_variant_init(&v);
    v.type = type;
    v.u.i = i;
    return v;
}

TEST(DispatchVariantTest, ValuesFromTheObjectModel) {
    struct Row {
        cp_variant in;
        const char* expected;
    };
    cp_variant dbl;
    cp_variant_init(&dbl);
    dbl.type = CP_VT_DOUBLE;
    dbl.u.d = 2.5;
    cp_variant nothing;
    cp_variant_init(&nothing);
    nothing.type = CP_VT_OBJECT;
    Row rows[] = {
        {Number(CP_VT_EMPTY, 0), "Empty"},
        {Number(CP_VT_BOOL, 1), "Boolean True"},
        {Number(CP_VT_I2, 0xFFFF), "Integer -1"},
        {Number(CP_VT_I4, 70000), "Long 70000"},
        {dbl, "Double 2.5"},
        {Text(CP_VT_STRING, "中文 text"), "String 中文 text"},
        {Text(CP_VT_BYTES, "\xD6\xD0\xCE\xC4"), "String 中文"}, // GBK bytes
        {nothing, "Nothing"},
    };
    for (Row& r : rows) {
        EXPECT_EQ(vbstest::Describe(vbs::FromDispatch(r.in)), r.expected);
        cp_variant_clear(&r.in);
    }
}

TEST(DispatchVariantTest, ValuesToTheObjectModel) {
    cp_variant out;
    cp_variant_init(&out);

    vbs::ToDispatch(CVariant::Str(u"汉字"), out);
    ASSERT_EQ(out.type, CP_VT_STRING);
    EXPECT_EQ(std::string(out.u.s.data, out.u.s.len), "汉字");

    vbs::ToDispatch(CVariant::Bool(true), out);
    EXPECT_EQ(out.type, CP_VT_BOOL);
    EXPECT_EQ(out.u.b, 1);

    vbs::ToDispatch(CVariant::Int(-3), out);
    EXPECT_EQ(out.type, CP_VT_I2);
    EXPECT_EQ(out.u.i, -3);

    vbs::ToDispatch(CVariant::Long(100000), out);
    EXPECT_EQ(out.type, CP_VT_I4);

    vbs::ToDispatch(CVariant::DateValue(2.25), out);
    EXPECT_EQ(out.type, CP_VT_DOUBLE);
    EXPECT_EQ(out.u.d, 2.25);

    vbs::ToDispatch(CVariant::Null(), out);
    EXPECT_EQ(out.type, CP_VT_EMPTY);

    vbs::ToDispatch(CVariant::Obj(nullptr), out);
    EXPECT_EQ(out.type, CP_VT_OBJECT);
    EXPECT_EQ(out.u.obj, nullptr);
    cp_variant_clear(&out);
}

TEST(DispatchVariantTest, WhatTheBoundaryCannotCarryIsATypeMismatch) {
    cp_variant out;
    cp_variant_init(&out);
    // Arrays of one dimension cross (below); of two they do not.
    auto array = std::make_shared<vbs::CArray>();
    array->upper = {0, 0};
    array->items.resize(1);
    const CVariant cannot[] = {CVariant::Arr(array),
                               CVariant::Obj(std::make_shared<vbs::CErrObject>())};
    for (const CVariant& v : cannot) {
        try {
            vbs::ToDispatch(v, out);
            ADD_FAILURE() << "no error";
        } catch (const vbs::CVbError& e) {
            EXPECT_EQ(e.number, 13);
        }
        EXPECT_EQ(out.type, CP_VT_EMPTY);
    }
}

TEST(DispatchVariantTest, ArraysOfOneDimensionCrossBothWays) {
    auto inner = std::make_shared<vbs::CArray>();
    inner->upper = {0};
    inner->items = {CVariant::Str(u"in")};
    auto array = std::make_shared<vbs::CArray>();
    array->upper = {2};
    array->items = {CVariant::Long(7), CVariant::Str(u"两"), CVariant::Arr(inner)};
    cp_variant out;
    cp_variant_init(&out);
    vbs::ToDispatch(CVariant::Arr(array), out);
    ASSERT_EQ(out.type, CP_VT_ARRAY);
    ASSERT_EQ(out.u.a.count, 3u);
    EXPECT_EQ(out.u.a.items[0].type, CP_VT_I4);
    EXPECT_EQ(out.u.a.items[1].type, CP_VT_STRING);
    EXPECT_EQ(std::string(out.u.a.items[1].u.s.data), "两");
    EXPECT_EQ(out.u.a.items[2].type, CP_VT_ARRAY);
    const CVariant back = vbs::FromDispatch(out);
    cp_variant_clear(&out);
    ASSERT_TRUE(back.IsArray());
    EXPECT_EQ(back.ArrValue()->upper, std::vector<std::int32_t>{2});
    EXPECT_EQ(back.ArrValue()->items[0].IntValue(), 7);
    EXPECT_EQ(back.ArrValue()->items[1].StrValue(), u"两");
    EXPECT_EQ(back.ArrValue()->items[2].ArrValue()->items[0].StrValue(), u"in");
    // No elements: the upper bound is -1, as UBound of an empty list.
    cp_variant empty;
    cp_variant_init(&empty);
    ASSERT_EQ(cp_variant_set_array(&empty, 0), CP_OK);
    EXPECT_EQ(vbs::FromDispatch(empty).ArrValue()->upper, std::vector<std::int32_t>{-1});
    cp_variant_clear(&empty);
}

TEST(DispatchVariantTest, FailedCallsBecomeVbscriptErrors) {
    struct Row {
        cp_result status;
        int number;
    };
    const Row rows[] = {{CP_E_MEMBERNOTFOUND, 438}, {CP_E_UNKNOWNNAME, 438},
                        {CP_E_BADPARAMCOUNT, 450},  {CP_E_TYPEMISMATCH, 13},
                        {CP_E_INVALIDARG, 5},       {CP_E_FAIL, 0x4005}};
    const cp_excepinfo none{};
    for (const Row& r : rows) {
        const vbs::CVbError e = vbs::DispatchError(r.status, none, u"Go");
        EXPECT_EQ(e.number, r.number) << std::hex << r.status;
        EXPECT_FALSE(e.description.empty());
    }
    EXPECT_EQ(vbs::DispatchError(CP_E_FAIL, none, u"Go").Scode(),
              static_cast<std::uint32_t>(CP_E_FAIL));

    cp_excepinfo raised{};
    cp_excepinfo_set(&raised, CP_E_SETNOTSUPPORTED, 383, "Cellscribe", "Property is read-only");
    const vbs::CVbError e = vbs::DispatchError(CP_E_EXCEPTION, raised, u"Version");
    EXPECT_EQ(e.number, 383);
    EXPECT_EQ(e.Scode(), 0x800A017Fu);
    EXPECT_EQ(vbs::Utf16ToUtf8(e.source), "Cellscribe");
    EXPECT_EQ(vbs::Utf16ToUtf8(e.description), "Property is read-only");
}

} // namespace
