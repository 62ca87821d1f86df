// The type library table and the objects' late-bound interface as a plug-in
// sees it: ids by name, types of results, argument checks, read-only errors.
#include <gtest/gtest.h>

#include "ScriptTestHelpers.h"
#include "dispatch/Call.h"
#include "dispatch/TypeTable.h"
#include "script/TypeLibrary.h"

using dispatch::CVariant;
using scripttest::HostFixture;

namespace {

TEST(TypeLibrary, HoldsTheNineTypesInOrder) {
    const cp_typelib& lib = script::CellscribeTypeLib();
    EXPECT_STREQ(lib.name, "Cellscribe");
    EXPECT_STREQ(lib.guid, "{CE00000B-0000-0000-0000-000000000001}");
    EXPECT_EQ(lib.major, 1);
    EXPECT_EQ(lib.minor, 0);
    const char* const names[] = {"MessageBoxTypeEnum",
                                 "MessageBoxResultEnum",
                                 "IWindow",
                                 "IApplication",
                                 "IApplicationEvents",
                                 "IWindowEvents",
                                 "IPlugin",
                                 "Application",
                                 "Window"};
    ASSERT_EQ(lib.type_count, 9u);
    for (unsigned i = 0; i < 9; ++i)
        EXPECT_STREQ(lib.types[i].name, names[i]) << i;
}

TEST(TypeLibrary, ClassesPointAtTheirInterfaces) {
    const cp_typelib& lib = script::CellscribeTypeLib();
    const cp_type_desc* window = dispatch::FindType(lib, "Window");
    ASSERT_NE(window, nullptr);
    EXPECT_STREQ(window->guid, "{CE00000C-0000-0000-0000-000000000002}");
    EXPECT_STREQ(window->default_interface->name, "IWindow");
    EXPECT_STREQ(window->source_interface->name, "IWindowEvents");
    const cp_type_desc* app = dispatch::FindType(lib, "Application");
    EXPECT_STREQ(app->default_interface->name, "IApplication");
    EXPECT_STREQ(app->source_interface->name, "IApplicationEvents");
}

struct MemberCase {
    const char* type;
    const char* member;
    cp_dispid id;
    int resultType;
};

TEST(TypeLibrary, MembersCarryTheirIdsAndTypes) {
    const MemberCase cases[] = {
        {"IApplication", "Version", 1, CP_VT_STRING},
        {"IApplication", "Window", 2, CP_VT_OBJECT},
        {"IApplication", "Path", 3, CP_VT_STRING},
        {"IWindow", "CaretX", 1, CP_VT_I2},
        {"IWindow", "CaretY", 2, CP_VT_I4},
        {"IWindow", "SetTimeout", 3, CP_VT_I4},
        {"IWindow", "ClearTimeout", 4, CP_VT_EMPTY},
        {"IWindow", "MoveCaret", 5, CP_VT_BOOL},
        {"IWindow", "MessageBox", 6, CP_VT_I4},
        {"IWindow", "CodePage", 7, CP_VT_I4},
        {"IApplicationEvents", "OnEventTest", 1, CP_VT_EMPTY},
        {"IApplicationEvents", "OnQuit", 2, CP_VT_EMPTY},
        {"IWindowEvents", "OnTimeout", 1, CP_VT_EMPTY},
        {"IWindowEvents", "OnEventTest", 2, CP_VT_EMPTY},
        {"IPlugin", "Init", 0x60020005, CP_VT_BOOL},
    };
    for (const MemberCase& c : cases) {
        const cp_type_desc* type = dispatch::FindType(script::CellscribeTypeLib(), c.type);
        ASSERT_NE(type, nullptr) << c.type;
        const cp_member_desc* m = dispatch::FindMember(*type, c.member);
        ASSERT_NE(m, nullptr) << c.member;
        EXPECT_EQ(m->id, c.id) << c.member;
        EXPECT_EQ(m->result_type, c.resultType) << c.member;
    }
    const cp_type_desc* window = dispatch::FindType(script::CellscribeTypeLib(), "IWindow");
    const cp_member_desc* move = dispatch::FindMember(*window, "MoveCaret");
    ASSERT_EQ(move->param_count, 2u);
    EXPECT_EQ(move->params[0].type, CP_VT_I2);
    EXPECT_EQ(move->params[1].type, CP_VT_I2);
}

TEST(TypeLibrary, MessageBoxEnumerationsHoldThePlatformValues) {
    const cp_type_desc* types =
        dispatch::FindType(script::CellscribeTypeLib(), "MessageBoxTypeEnum");
    const cp_type_desc* results =
        dispatch::FindType(script::CellscribeTypeLib(), "MessageBoxResultEnum");
    ASSERT_EQ(types->member_count, 14u);
    ASSERT_EQ(results->member_count, 11u);
    auto value = [](const cp_type_desc* t, const std::string& name) {
        for (uint32_t i = 0; i < t->member_count; ++i)
            if (name == t->values[i].name) return t->values[i].value;
        return -1;
    };
    EXPECT_EQ(value(types, "MB_CANCELTRYCONTINUE"), 6);
    EXPECT_EQ(value(types, "MB_ICONINFORMATION"), 64);
    EXPECT_EQ(value(types, "MB_DEFBUTTON3"), 512);
    EXPECT_EQ(value(results, "IDNO"), 7);
    EXPECT_EQ(value(results, "IDCONTINUE"), 11);
}

TEST(ObjectModel, ApplicationAnswersByNameWithTheTypesOfTheTable) {
    HostFixture f("/srv/cs");
    cp_object* app = f.host->Abi();
    EXPECT_EQ(dispatch::IdOfName(app, "path"), 3); // names ignore case
    EXPECT_EQ(dispatch::GetProperty(app, "Version").value.ToString(), "Cellscribe3.0.0010");
    EXPECT_EQ(dispatch::GetProperty(app, "Path").value.ToString(), "/srv/cs");
    const dispatch::CallResult window = dispatch::GetProperty(app, "Window");
    EXPECT_EQ(window.value.Object(), f.host->Window().Abi());
    EXPECT_EQ(dispatch::GetProperty(app, "Nothing").status, CP_E_UNKNOWNNAME);
}

TEST(ObjectModel, EveryApplicationPropertyRefusesToBeSet) {
    HostFixture f;
    for (const char* name : {"Version", "Window", "Path"}) {
        const dispatch::CallResult r = dispatch::PutProperty(f.host->Abi(), name, CVariant("x"));
        EXPECT_EQ(r.status, CP_E_EXCEPTION) << name;
        EXPECT_EQ(r.error.scode, CP_E_SETNOTSUPPORTED) << name;
        EXPECT_EQ(r.error.code, 383) << name;
    }
    EXPECT_EQ(dispatch::GetProperty(f.host->Abi(), "Version").value.ToString(),
              "Cellscribe3.0.0010");
}

TEST(ObjectModel, WindowCaretPropertiesHaveTheirWidths) {
    HostFixture f;
    f.editor.PlaceCaret(9, 19);
    cp_object* window = f.host->Window().Abi();
    const dispatch::CallResult x = dispatch::GetProperty(window, "CaretX");
    const dispatch::CallResult y = dispatch::GetProperty(window, "CaretY");
    EXPECT_EQ(x.value.Type(), CP_VT_I2);
    EXPECT_EQ(x.value.ToInt(), 10);
    EXPECT_EQ(y.value.Type(), CP_VT_I4);
    EXPECT_EQ(y.value.ToInt(), 20);
    // A text that reads as a number is taken as one.
    EXPECT_TRUE(dispatch::PutProperty(window, "CaretX", CVariant("3")).Ok());
    EXPECT_EQ(f.editor.CaretX(), 2);
}

// The document's code page, read only: a plug-in asks it before it hands text over.
TEST(ObjectModel, WindowTellsTheDocumentsCodePage) {
    HostFixture f;
    cp_object* window = f.host->Window().Abi();
    for (int codePage : {936, 437, 950}) {
        ASSERT_TRUE(f.editor.document.ChangeCodePage(codePage));
        const dispatch::CallResult r = dispatch::GetProperty(window, "CodePage");
        ASSERT_TRUE(r.Ok());
        EXPECT_EQ(r.value.Type(), CP_VT_I4);
        EXPECT_EQ(r.value.ToInt(), codePage);
    }
    const dispatch::CallResult put = dispatch::PutProperty(window, "CodePage", CVariant(437));
    EXPECT_FALSE(put.Ok());
    EXPECT_EQ(f.editor.document.CodePage(), 950);
}

TEST(ObjectModel, CallsAreCheckedAgainstTheTable) {
    HostFixture f;
    cp_object* window = f.host->Window().Abi();
    EXPECT_EQ(dispatch::CallMethod(window, "MoveCaret", {CVariant(1)}).status, CP_E_BADPARAMCOUNT);
    EXPECT_EQ(dispatch::CallMethod(window, "MoveCaret", {CVariant("left"), CVariant(1)}).status,
              CP_E_TYPEMISMATCH);
    // 16-bit parameters: a value that does not fit is a type mismatch, not a wrap.
    EXPECT_EQ(dispatch::CallMethod(window, "MoveCaret", {CVariant(65537), CVariant(1)}).status,
              CP_E_TYPEMISMATCH);
    EXPECT_EQ(f.editor.CaretX(), 0);
    EXPECT_EQ(dispatch::PutProperty(window, "MoveCaret", CVariant(1)).status, CP_E_MEMBERNOTFOUND);
    const dispatch::CallResult moved =
        dispatch::CallMethod(window, "MoveCaret", {CVariant(2.0), CVariant("4")});
    ASSERT_TRUE(moved.Ok());
    EXPECT_EQ(moved.value.Type(), CP_VT_BOOL);
    EXPECT_EQ(f.editor.CaretX(), 1);
    EXPECT_EQ(f.editor.CaretY(), 3);
}

TEST(ObjectModel, ReferencesFromOutsideNeverDeleteTheOwnedObjects) {
    HostFixture f;
    cp_object* window = f.host->Window().Abi();
    window->vtbl->add_ref(window);
    window->vtbl->release(window);
    window->vtbl->release(window); // one too many, as a careless plug-in might
    EXPECT_EQ(dispatch::GetProperty(window, "CaretY").value.ToInt(), 1);
}

TEST(ObjectModel, ClearingAnUnknownTimerDoesNothing) {
    HostFixture f;
    cp_object* window = f.host->Window().Abi();
    const int id = dispatch::CallMethod(window, "SetTimeout", {CVariant(1000)}).value.ToInt();
    EXPECT_GT(id, 0);
    EXPECT_TRUE(dispatch::CallMethod(window, "ClearTimeout", {CVariant(id + 100)}).Ok());
    EXPECT_EQ(f.timers.Count(), 1u);
    EXPECT_TRUE(dispatch::CallMethod(window, "ClearTimeout", {CVariant(id)}).Ok());
    EXPECT_EQ(f.timers.Count(), 0u);
    EXPECT_EQ(dispatch::CallMethod(window, "SetTimeout", {CVariant(-5)}).value.ToInt(), 0);
}

} // namespace
