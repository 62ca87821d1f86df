#include "DispatchVariant.h"

#include "DispatchObject.h"
#include "Utf.h"
#include "VbError.h"
#include "gbk/Gbk.h"

namespace vbs {

void ToDispatch(const CVariant& in, cp_variant& out) {
    cp_variant_clear(&out);
    switch (in.Kind()) {
    case VarKind::Empty:
    case VarKind::Null:
        return;
    case VarKind::Boolean:
        out.type = CP_VT_BOOL;
        out.u.b = in.BoolValue() ? 1 : 0;
        return;
    case VarKind::Integer:
        out.type = CP_VT_I2;
        out.u.i = in.IntValue();
        return;
    case VarKind::Long:
        out.type = CP_VT_I4;
        out.u.i = in.IntValue();
        return;
    case VarKind::Double:
    case VarKind::Date:
        out.type = CP_VT_DOUBLE;
        out.u.d = in.DoubleValue();
        return;
    case VarKind::String: {
        const std::string utf8 = Utf16ToUtf8(in.StrValue());
        if (CP_FAILED(cp_variant_set_string(&out, CP_VT_STRING, utf8.data(),
                                            static_cast<std::uint32_t>(utf8.size()))))
            throw CVbError::Runtime(err::kOutOfMemory);
        return;
    }
    case VarKind::Object: {
        out.type = CP_VT_OBJECT;
        out.u.obj = nullptr;
        if (!in.ObjValue()) return; // Nothing
        auto* d = dynamic_cast<CDispatchObject*>(in.ObjValue().get());
        if (!d) {
            cp_variant_init(&out);
            throw CVbError::Runtime(err::kTypeMismatch);
        }
        out.u.obj = d->Object();
        out.u.obj->vtbl->add_ref(out.u.obj);
        return;
    }
    case VarKind::Array: {
        // A list of values crosses as CP_VT_ARRAY; only one dimension does.
        const CArray& a = *in.ArrValue();
        if (a.upper.size() > 1) throw CVbError::Runtime(err::kTypeMismatch);
        if (CP_FAILED(cp_variant_set_array(&out, static_cast<std::uint32_t>(a.items.size()))))
            throw CVbError::Runtime(err::kOutOfMemory);
        for (std::size_t i = 0; i < a.items.size(); ++i)
            ToDispatch(a.items[i], out.u.a.items[i]);
        return;
    }
    }
}

CVariant FromDispatch(const cp_variant& in) {
    switch (in.type) {
    case CP_VT_BOOL:
        return CVariant::Bool(in.u.b != 0);
    case CP_VT_I2:
        return CVariant::Int(static_cast<std::int16_t>(in.u.i));
    case CP_VT_I4:
        return CVariant::Long(in.u.i);
    case CP_VT_DOUBLE:
        return CVariant::Dbl(in.u.d);
    case CP_VT_STRING:
        return CVariant::Str(
            Utf8ToUtf16(std::string_view(in.u.s.data ? in.u.s.data : "", in.u.s.len)));
    case CP_VT_BYTES:
        return CVariant::Str(
            gbk::ToUtf16(std::string_view(in.u.s.data ? in.u.s.data : "", in.u.s.len)));
    case CP_VT_OBJECT:
        if (!in.u.obj) return CVariant::Obj(nullptr);
        return CVariant::Obj(std::make_shared<CDispatchObject>(in.u.obj));
    case CP_VT_ARRAY: {
        // A zero-based array of one dimension; an empty one has the upper bound -1.
        auto a = std::make_shared<CArray>();
        a->upper = {static_cast<std::int32_t>(in.u.a.count) - 1};
        a->items.reserve(in.u.a.count);
        for (std::uint32_t i = 0; i < in.u.a.count; ++i)
            a->items.push_back(FromDispatch(in.u.a.items[i]));
        return CVariant::Arr(std::move(a));
    }
    default:
        return {};
    }
}

CVbError DispatchError(cp_result status, const cp_excepinfo& info, const std::u16string& member) {
    const auto named = [&member](int number) {
        return CVbError::Runtime(number, ErrorDescription(number) + u": '" + member + u"'");
    };
    switch (status) {
    case CP_E_MEMBERNOTFOUND:
    case CP_E_UNKNOWNNAME:
        return named(err::kNoMember);
    case CP_E_BADPARAMCOUNT:
        return named(err::kWrongArgCount);
    case CP_E_TYPEMISMATCH:
        return named(err::kTypeMismatch);
    case CP_E_INVALIDARG:
        return named(err::kInvalidCall);
    default:
        break;
    }
    CVbError e;
    e.number =
        info.code ? info.code : static_cast<int>(static_cast<std::uint32_t>(status) & 0xFFFF);
    e.scode = info.code ? 0 : static_cast<std::uint32_t>(info.scode ? info.scode : status);
    e.description = info.description[0] ? Utf8ToUtf16(info.description)
                    : status == CP_E_SETNOTSUPPORTED
                        ? std::u16string(u"Property is read-only: '") + member + u"'"
                        : u"Automation error";
    e.source = info.source[0] ? Utf8ToUtf16(info.source) : std::u16string(kRuntimeSource);
    return e;
}

} // namespace vbs
