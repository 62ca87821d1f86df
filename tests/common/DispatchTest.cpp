// The automation ABI and its C++ helpers: variants, reference counts, calls
// by name on an object written in plain C, and event sinks.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dispatch/Call.h"
#include "dispatch/DispatchObject.h"
#include "dispatch/ObjectRef.h"
#include "dispatch/Variant.h"

using dispatch::CVariant;

namespace {

// ---- variants ----------------------------------------------------------

struct ConvertCase {
    const char* name;
    CVariant from;
    cp_vartype to;
    bool ok;
    CVariant expected;
};

TEST(Variant, ConvertsAsLateBindingDoes) {
    const ConvertCase cases[] = {
        {"NumberTextToInt", CVariant(" 42 "), CP_VT_I4, true, CVariant(42)},
        {"WordToInt", CVariant("forty"), CP_VT_I4, false, CVariant()},
        {"EmptyTextToInt", CVariant(""), CP_VT_I4, false, CVariant()},
        {"HalfRoundsToEven", CVariant(2.5), CP_VT_I4, true, CVariant(2)},
        {"DoubleToI2", CVariant(12.0), CP_VT_I2, true, CVariant(CP_VT_I2, 12)},
        {"I2Overflow", CVariant(40000), CP_VT_I2, false, CVariant()},
        {"IntToText", CVariant(-7), CP_VT_STRING, true, CVariant("-7")},
        {"DoubleToText", CVariant(0.5), CP_VT_STRING, true, CVariant("0.5")},
        {"BoolToText", CVariant(true), CP_VT_STRING, true, CVariant("True")},
        {"ZeroToBool", CVariant(0), CP_VT_BOOL, true, CVariant(false)},
        {"TextTrueToBool", CVariant("true"), CP_VT_BOOL, true, CVariant(true)},
        {"EmptyToInt", CVariant(), CP_VT_I4, true, CVariant(0)},
    };
    for (const ConvertCase& c : cases) {
        CVariant out;
        EXPECT_EQ(c.from.ConvertTo(c.to, out), c.ok) << c.name;
        if (c.ok) {
            EXPECT_TRUE(out == c.expected) << c.name << ": got " << out.ToString();
        }
    }
}

TEST(Variant, CopiesOwnTheirStringsAndAdoptTakesOver) {
    CVariant a("漢字 text");
    CVariant b = a;
    EXPECT_NE(a.Raw().u.s.data, b.Raw().u.s.data);
    EXPECT_EQ(b.ToString(), "漢字 text");
    cp_variant raw;
    cp_variant_init(&raw);
    ASSERT_EQ(cp_variant_set_string(&raw, CP_VT_STRING, "abc", 3), CP_OK);
    CVariant adopted = CVariant::Adopt(raw);
    EXPECT_EQ(raw.type, CP_VT_EMPTY);
    EXPECT_EQ(adopted.ToString(), "abc");
}

TEST(Variant, BytesKeepEmbeddedZeroes) {
    const std::string bytes("a\0b", 3);
    CVariant v = CVariant::Bytes(bytes);
    EXPECT_EQ(v.Type(), CP_VT_BYTES);
    EXPECT_EQ(v.ToString(), bytes);
}

// ---- an object written against the C header alone ------------------------

struct CCounter {
    cp_object base;
    uint32_t refs;
    int32_t value;
    bool* destroyed;
};

CCounter* Self(cp_object* o) {
    return reinterpret_cast<CCounter*>(o);
}

uint32_t CAddRef(cp_object* o) {
    return ++Self(o)->refs;
}
uint32_t CRelease(cp_object* o) {
    const uint32_t left = --Self(o)->refs;
    if (left == 0) {
        *Self(o)->destroyed = true;
        delete Self(o);
    }
    return left;
}
cp_result CGetIds(cp_object*, const char* const* names, uint32_t count, cp_dispid* ids) {
    cp_result r = CP_OK;
    for (uint32_t i = 0; i < count; ++i) {
        const std::string n = names[i];
        ids[i] = n == "Value" ? 1 : n == "Add" ? 2 : CP_DISPID_UNKNOWN;
        if (ids[i] == CP_DISPID_UNKNOWN) r = CP_E_UNKNOWNNAME;
    }
    return r;
}
cp_result CInvoke(cp_object* o, cp_dispid id, uint32_t flags, const cp_variant* args, uint32_t argc,
                  cp_variant* result, cp_excepinfo* error) {
    if (id == 1 && (flags & CP_INVOKE_PROPERTYPUT)) {
        if (argc != 1 || args[0].type != CP_VT_I4) return CP_E_TYPEMISMATCH;
        Self(o)->value = args[0].u.i;
        return CP_OK;
    }
    if (id == 1) {
        result->type = CP_VT_I4;
        result->u.i = Self(o)->value;
        return CP_OK;
    }
    if (id == 2) {
        if (argc != 1) return CP_E_BADPARAMCOUNT;
        if (args[0].u.i < 0) {
            cp_excepinfo_set(error, CP_E_INVALIDARG, 5, "Counter", "no negative steps");
            return CP_E_EXCEPTION;
        }
        Self(o)->value += args[0].u.i;
        return cp_variant_set_string(result, CP_VT_STRING, "added", 5);
    }
    return CP_E_MEMBERNOTFOUND;
}
const cp_type_desc* CClassInfo(cp_object*) {
    return nullptr;
}
cp_result CAdvise(cp_object*, cp_object*, uint32_t*) {
    return CP_E_NOTIMPL;
}
cp_result CUnadvise(cp_object*, uint32_t) {
    return CP_E_NOTIMPL;
}
const cp_object_vtbl kCounterVtbl = {CAddRef,    CRelease, CGetIds,  CInvoke,
                                     CClassInfo, CAdvise,  CUnadvise};

cp_object* NewCounter(bool* destroyed) {
    auto* c = new CCounter{{&kCounterVtbl}, 1, 0, destroyed};
    return &c->base;
}

TEST(DispatchCall, CallsAPlainCObjectByName) {
    bool destroyed = false;
    dispatch::CObjectRef counter = dispatch::CObjectRef::Adopt(NewCounter(&destroyed));
    EXPECT_TRUE(dispatch::PutProperty(counter.Get(), "Value", CVariant(40)).Ok());
    const dispatch::CallResult added = dispatch::CallMethod(counter.Get(), "Add", {CVariant(2)});
    ASSERT_TRUE(added.Ok());
    EXPECT_EQ(added.value.ToString(), "added");
    EXPECT_EQ(dispatch::GetProperty(counter.Get(), "Value").value.ToInt(), 42);
    EXPECT_EQ(dispatch::CallMethod(counter.Get(), "Missing").status, CP_E_UNKNOWNNAME);
    EXPECT_EQ(dispatch::CallMethod(counter.Get(), "Add").status, CP_E_BADPARAMCOUNT);

    const dispatch::CallResult refused = dispatch::CallMethod(counter.Get(), "Add", {CVariant(-1)});
    EXPECT_EQ(refused.status, CP_E_EXCEPTION);
    EXPECT_EQ(refused.error.scode, CP_E_INVALIDARG);
    EXPECT_STREQ(refused.error.description, "no negative steps");
    EXPECT_STREQ(refused.error.source, "Counter");

    dispatch::CObjectRef second = counter;
    counter.Reset();
    EXPECT_FALSE(destroyed);
    second.Reset();
    EXPECT_TRUE(destroyed);
}

// ---- C++ objects and sinks ---------------------------------------------

// A sink that records the events it gets; `fail` makes it refuse them.
class RecordingSink : public dispatch::CDispatchObject {
  public:
    RecordingSink(std::vector<std::string>& log, std::string name, bool fail)
        : log_(log), name_(std::move(name)), fail_(fail) {}
    ~RecordingSink() override { log_.push_back(name_ + " gone"); }
    cp_result GetIdsOfNames(const char* const*, uint32_t, cp_dispid*) override {
        return CP_E_UNKNOWNNAME;
    }
    cp_result Invoke(cp_dispid id, uint32_t flags, const cp_variant* args, uint32_t argc,
                     cp_variant*, cp_excepinfo*) override {
        std::string entry = name_ + ":" + std::to_string(id);
        for (uint32_t i = 0; i < argc; ++i)
            entry += "," + CVariant(args[i]).ToString();
        if (flags != CP_INVOKE_METHOD) entry += " (not a method call)";
        log_.push_back(entry);
        if (onEvent) onEvent();
        return fail_ ? CP_E_FAIL : CP_OK;
    }
    std::function<void()> onEvent;

  private:
    std::vector<std::string>& log_;
    std::string name_;
    bool fail_;
};

class EventSource : public dispatch::CDispatchObject {
  public:
    cp_result GetIdsOfNames(const char* const*, uint32_t, cp_dispid*) override {
        return CP_E_UNKNOWNNAME;
    }
    cp_result Invoke(cp_dispid, uint32_t, const cp_variant*, uint32_t, cp_variant*,
                     cp_excepinfo*) override {
        return CP_E_MEMBERNOTFOUND;
    }
    bool HasEvents() const override { return true; }
};

TEST(EventSinks, EverySinkHearsTheEventInOrderEvenAfterOneFails) {
    std::vector<std::string> log;
    EventSource source;
    cp_object* src = source.Abi();
    auto* first = new RecordingSink(log, "first", true);
    auto* second = new RecordingSink(log, "second", false);
    uint32_t c1 = 0, c2 = 0;
    ASSERT_EQ(src->vtbl->advise(src, first->Abi(), &c1), CP_OK);
    ASSERT_EQ(src->vtbl->advise(src, second->Abi(), &c2), CP_OK);
    first->Release(); // the connection keeps them
    second->Release();
    EXPECT_NE(c1, c2);

    const CVariant arg(7);
    source.Sinks().Fire(1, &arg.Raw(), 1);
    EXPECT_EQ(log, (std::vector<std::string>{"first:1,7", "second:1,7"}));

    ASSERT_EQ(src->vtbl->unadvise(src, c1), CP_OK);
    EXPECT_EQ(log.back(), "first gone");
    EXPECT_EQ(src->vtbl->unadvise(src, c1), CP_E_INVALIDARG);
    log.clear();
    source.Sinks().Fire(2, nullptr, 0);
    EXPECT_EQ(log, std::vector<std::string>{"second:2"});
}

TEST(EventSinks, ASinkThatDisconnectsWhileFiringStaysAliveForTheCall) {
    std::vector<std::string> log;
    EventSource source;
    cp_object* src = source.Abi();
    auto* sink = new RecordingSink(log, "self", false);
    uint32_t cookie = 0;
    ASSERT_EQ(src->vtbl->advise(src, sink->Abi(), &cookie), CP_OK);
    sink->Release();
    auto* later = new RecordingSink(log, "later", false);
    uint32_t laterCookie = 0;
    ASSERT_EQ(src->vtbl->advise(src, later->Abi(), &laterCookie), CP_OK);
    later->Release();
    sink->onEvent = [&] {
        src->vtbl->unadvise(src, cookie);
        src->vtbl->unadvise(src, laterCookie);
    };
    source.Sinks().Fire(3, nullptr, 0);
    // Both were listed when the firing began, so both are called, and each
    // goes only once nothing holds it any more.
    EXPECT_EQ(log, (std::vector<std::string>{"self:3", "later:3", "self gone", "later gone"}));
    EXPECT_EQ(source.Sinks().Count(), 0u);
}

TEST(EventSinks, AnObjectWithoutEventsRefusesSinks) {
    std::vector<std::string> log;
    RecordingSink plain(log, "plain", false);
    auto* sink = new RecordingSink(log, "sink", false);
    uint32_t cookie = 0;
    EXPECT_EQ(plain.Abi()->vtbl->advise(plain.Abi(), sink->Abi(), &cookie), CP_E_NOTIMPL);
    sink->Release();
    EXPECT_EQ(log, std::vector<std::string>{"sink gone"});
}

TEST(DispatchObject, FromAbiKnowsOnlyItsOwnObjects) {
    EventSource source;
    EXPECT_EQ(dispatch::CDispatchObject::FromAbi(source.Abi()), &source);
    bool destroyed = false;
    cp_object* foreign = NewCounter(&destroyed);
    EXPECT_EQ(dispatch::CDispatchObject::FromAbi(foreign), nullptr);
    foreign->vtbl->release(foreign);
    EXPECT_TRUE(destroyed);
}

} // namespace
