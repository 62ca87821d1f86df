// CreateObject and the built-in Scripting.Dictionary from both engines,
// For Each and Enumerator over host collections, arrays crossing the ABI,
// and the real banner plug-in made by its ProgID.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ScriptTestHelpers.h"
#include "dispatch/Call.h"
#include "dispatch/Enumerator.h"
#include "gbk/Gbk.h"
#include "plugin/ComponentRegistry.h"
#include "script/ScriptingDictionary.h"
#include "jscript/EditorEngines.h"

namespace {

using dispatch::CVariant;
using scripttest::FakeEditor;
using scripttest::RecordingUi;

// A host collection of the test's own: "Test.Numbers" walks 10, 20, 30;
// "Test.Broken" raises error 1234 at its second element.
class CTestCollection : public dispatch::CDispatchObject {
  public:
    explicit CTestCollection(bool broken) : broken_(broken) {}
    cp_result GetIdsOfNames(const char* const* names, std::uint32_t count,
                            cp_dispid* ids) override {
        for (std::uint32_t i = 0; i < count; ++i)
            ids[i] = std::string(names[i]) == CP_NEWENUM_NAME ? -4 : CP_DISPID_UNKNOWN;
        return ids[0] == -4 ? CP_OK : CP_E_UNKNOWNNAME;
    }
    cp_result Invoke(cp_dispid id, std::uint32_t, const cp_variant*, std::uint32_t,
                     cp_variant* result, cp_excepinfo*) override {
        if (id != -4) return CP_E_MEMBERNOTFOUND;
        result->type = CP_VT_OBJECT;
        result->u.obj = broken_ ? (new CBrokenEnumerator())->Abi()
                                : dispatch::CListEnumerator::Create(
                                      {CVariant(10), CVariant(20), CVariant(30)});
        return CP_OK;
    }

  private:
    class CBrokenEnumerator : public dispatch::CDispatchObject {
      public:
        cp_result GetIdsOfNames(const char* const*, std::uint32_t, cp_dispid* ids) override {
            ids[0] = 1;
            return CP_OK;
        }
        cp_result Invoke(cp_dispid, std::uint32_t, const cp_variant*, std::uint32_t,
                         cp_variant* result, cp_excepinfo* error) override {
            if (calls_++ == 0) {
                result->type = CP_VT_I4;
                result->u.i = 1;
                return CP_OK;
            }
            cp_excepinfo_set(error, static_cast<int32_t>(0x800A04D2u), 1234, "Test",
                             "the walk broke");
            return CP_E_EXCEPTION;
        }

      private:
        int calls_ = 0;
    };
    bool broken_;
};

// A host on both real engines whose components are the test collections.
struct Host {
    FakeEditor editor;
    RecordingUi ui;
    jscript::CQtScriptTimers timers;
    std::unique_ptr<script::CScriptHost> host;

    Host() {
        script::CScriptHost::Config config;
        config.appDirectory = "/tmp";
        config.engines = jscript::MakeEditorEngine;
        config.ui = &ui;
        config.components = [](const std::string& progId) {
            if (progId == "Test.Numbers" || progId == "Test.Broken")
                return dispatch::CObjectRef::Adopt(
                    (new CTestCollection(progId == "Test.Broken"))->Abi());
            return dispatch::CObjectRef();
        };
        host = std::make_unique<script::CScriptHost>(config);
        host->Window().SetSession(&editor.session);
        host->Window().SetTimers(&timers);
    }
    // The texts of the boxes the script showed, one per output.
    std::vector<std::string> Run(const std::string& text, int kind) {
        ui.boxes.clear();
        host->RunScript(gbk::FromUtf8(text), kind);
        std::vector<std::string> out;
        for (const auto& box : ui.boxes)
            out.push_back(box.text);
        host->StopScript();
        return out;
    }
    std::vector<std::string> Vbs(const std::string& body) {
        return Run("Set d = CreateObject(\"Scripting.Dictionary\")\n" + body, script::kVBScript);
    }
    std::vector<std::string> Js(const std::string& body) {
        return Run("function out(x) { Window.MessageBox(String(x), '', 0); }\n"
                   "var d = new ActiveXObject('Scripting.Dictionary');\n" +
                       body,
                   script::kJScript);
    }
};

struct Case {
    const char* what;
    const char* script;
    const char* expected;
};

TEST(ScriptComponents, DictionaryFromVBScript) {
    const Case cases[] = {
        {"Count", "d.Add \"a\", 1: d.Add \"b\", 2: MsgBox d.Count", "2"},
        {"Exists is binary by default", "d.Add \"a\", 1: MsgBox d.Exists(\"a\") & d.Exists(\"A\")",
         "TrueFalse"},
        {"Item and the default member", "d.Add \"a\", 10: MsgBox d.Item(\"a\") + d(\"a\")", "20"},
        {"Item let adds and replaces",
         "d.Item(\"a\") = 5: d(\"b\") = 6: d(\"a\") = 7: MsgBox d(\"a\") & d(\"b\") & d.Count",
         "762"},
        {"reading a missing key adds it empty", "x = d(\"z\"): MsgBox d.Count & IsEmpty(x)",
         "1True"},
        {"Keys and Items in the order added",
         "d.Add \"x\", 1: d.Add \"y\", 2: k = d.Keys: i = d.Items\n"
         "MsgBox Join(k, \",\") & \"|\" & i(1) & \"|\" & UBound(k) & TypeName(k)",
         "x,y|2|1Variant()"},
        {"Keys of an empty dictionary", "MsgBox UBound(d.Keys) & \"/\" & UBound(d.Items)", "-1/-1"},
        {"Remove", "d.Add \"a\", 1: d.Add \"b\", 2: d.Remove \"a\": MsgBox d.Count & Join(d.Keys)",
         "1b"},
        {"RemoveAll", "d.Add \"a\", 1: d.RemoveAll: MsgBox d.Count & d.Exists(\"a\")", "0False"},
        {"text comparison",
         "d.CompareMode = 1: d.Add \"Key\", 1: MsgBox d.Exists(\"KEY\") & d.CompareMode", "True1"},
        {"Key let renames", "d.Add \"a\", 1: d.Key(\"a\") = \"b\": MsgBox d.Exists(\"a\") & d(\"b\")",
         "False1"},
        {"numbers and strings are different keys",
         "d.Add 1, \"one\": MsgBox d.Exists(\"1\") & d.Exists(1) & d.Exists(1.0)", "FalseTrueTrue"},
        {"a dictionary as an item",
         "Set d2 = CreateObject(\"Scripting.Dictionary\"): d.Add \"in\", d2\n"
         "d.Item(\"in\").Add \"q\", 7: MsgBox d2(\"q\")",
         "7"},
        {"For Each walks the keys",
         "d.Add \"p\", 1: d.Add \"q\", 2: For Each k In d: s = s & k & d(k): Next: MsgBox s", "p1q2"},
        {"an array as an item comes back whole",
         "d.Add \"a\", Array(1, 2, 3): v = d(\"a\"): MsgBox UBound(v) & v(2)", "23"},
        {"TypeName", "MsgBox TypeName(d)", "Dictionary"},
    };
    Host h;
    for (const Case& c : cases) {
        EXPECT_EQ(h.Vbs(c.script), std::vector<std::string>{c.expected}) << c.what;
        EXPECT_TRUE(h.ui.reports.empty()) << c.what << ": " << h.ui.reports.front();
        h.ui.reports.clear();
    }
}

TEST(ScriptComponents, DictionaryErrorsFromVBScript) {
    const Case cases[] = {
        {"Add of a key already there", "d.Add \"a\", 1: d.Add \"a\", 2", "457"},
        {"Remove of a missing key", "d.Remove \"nope\"", "32811"},
        {"Key let of a missing key", "d.Key(\"nope\") = \"x\"", "32811"},
        {"Key let onto another key", "d.Add \"a\", 1: d.Add \"b\", 2: d.Key(\"a\") = \"b\"", "457"},
        {"CompareMode of a filled dictionary", "d.Add \"a\", 1: d.CompareMode = 1", "5"},
        {"Add with too few arguments", "d.Add \"a\"", "450"},
        {"an unknown component", "Set x = CreateObject(\"No.Such.Thing\")", "429"},
        {"For Each over an object that is no collection", "For Each w In Window: Next", "451"},
    };
    Host h;
    for (const Case& c : cases) {
        const std::string script =
            std::string("On Error Resume Next\n") + c.script + "\nMsgBox Err.Number";
        EXPECT_EQ(h.Vbs(script), std::vector<std::string>{c.expected}) << c.what;
    }
    // Without On Error the report carries VBScript's text.
    h.Vbs("d.Add \"a\", 1: d.Add \"a\", 2");
    ASSERT_EQ(h.ui.reports.size(), 1u);
    EXPECT_NE(h.ui.reports[0].find(
                  "This key is already associated with an element of this collection"),
              std::string::npos)
        << h.ui.reports[0];
    EXPECT_NE(h.ui.reports[0].find("Error:457"), std::string::npos) << h.ui.reports[0];
    h.ui.reports.clear();
    h.Vbs("Set x = CreateObject(\"No.Such.Thing\")");
    ASSERT_EQ(h.ui.reports.size(), 1u);
    EXPECT_NE(h.ui.reports[0].find("ActiveX component can't create object"), std::string::npos)
        << h.ui.reports[0];
}

TEST(ScriptComponents, DictionaryFromJScript) {
    const Case cases[] = {
        {"Count", "d.Add('a', 1); d.Add('b', 2); out(d.Count);", "2"},
        {"Exists", "d.Add('a', 1); out(d.Exists('a') + ',' + d.Exists('A'));", "true,false"},
        {"Item", "d.Add('a', 10); out(d.Item('a') + 1);", "11"},
        {"Keys arrive as an array", "d.Add('x', 1); d.Add('y', 2); out(d.Keys().join(','));", "x,y"},
        {"VBArray over Items", "d.Add('x', 1); d.Add('y', 2); var a = new VBArray(d.Items());"
                               "out(a.toArray().join(',') + '/' + a.ubound());",
         "1,2/1"},
        {"Remove and RemoveAll",
         "d.Add('a', 1); d.Add('b', 2); d.Remove('a'); var n = d.Count; d.RemoveAll();"
         "out(n + ',' + d.Count);",
         "1,0"},
        {"CompareMode", "d.CompareMode = 1; d.Add('Key', 1); out(d.Exists('KEY'));", "true"},
        {"Enumerator walks the keys",
         "d.Add('p', 1); d.Add('q', 2); var s = '';"
         "for (var e = new Enumerator(d); !e.atEnd(); e.moveNext()) s += e.item() + d.Item(e.item());"
         "out(s);",
         "p1q2"},
        {"CreateObject in JScript too", "var e = CreateObject('Scripting.Dictionary');"
                                        "e.Add(1, 'x'); out(e.Count + e.Item(1));",
         "1x"},
        {"a JScript object shared with VBScript's kind", "d.Add('o', d); out(d.Item('o').Count);",
         "1"},
    };
    Host h;
    for (const Case& c : cases) {
        EXPECT_EQ(h.Js(c.script), std::vector<std::string>{c.expected}) << c.what;
        EXPECT_TRUE(h.ui.reports.empty()) << c.what << ": " << h.ui.reports.front();
        h.ui.reports.clear();
    }
}

TEST(ScriptComponents, DictionaryErrorsFromJScript) {
    const Case cases[] = {
        {"Add of a key already there", "d.Add('a', 1); d.Add('a', 2);", "457"},
        {"Remove of a missing key", "d.Remove('nope');", "32811"},
        {"an unknown component", "new ActiveXObject('No.Such.Thing');", "429"},
        {"Enumerator over an object that is no collection", "new Enumerator(Window);", "451"},
    };
    Host h;
    for (const Case& c : cases) {
        const std::string script =
            std::string("try {") + c.script + "} catch (e) { out(e.number & 0xFFFF); }";
        EXPECT_EQ(h.Js(script), std::vector<std::string>{c.expected}) << c.what;
    }
    h.Js("new ActiveXObject('No.Such.Thing');");
    ASSERT_EQ(h.ui.reports.size(), 1u);
    EXPECT_NE(h.ui.reports[0].find("ActiveX component can't create object"), std::string::npos)
        << h.ui.reports[0];
    EXPECT_NE(h.ui.reports[0].find("Line:3 Error:429"), std::string::npos) << h.ui.reports[0];
}

TEST(ScriptComponents, ForEachOverAHostCollection) {
    Host h;
    EXPECT_EQ(h.Run("Set c = CreateObject(\"Test.Numbers\")\n"
                    "For Each n In c: s = s + n: Next\nMsgBox s",
                    script::kVBScript),
              std::vector<std::string>{"60"});
    EXPECT_EQ(h.Run("var c = new ActiveXObject('Test.Numbers'), s = 0;\n"
                    "for (var e = new Enumerator(c); !e.atEnd(); e.moveNext()) s += e.item();\n"
                    "Window.MessageBox(String(s), '', 0);",
                    script::kJScript),
              std::vector<std::string>{"60"});
    EXPECT_TRUE(h.ui.reports.empty());
    // Exit For leaves the walk; the body sees each element once.
    EXPECT_EQ(h.Run("For Each n In CreateObject(\"Test.Numbers\")\n"
                    "If n = 20 Then Exit For\ns = s & n\nNext\nMsgBox s",
                    script::kVBScript),
              std::vector<std::string>{"10"});
    // A collection that fails mid-walk raises its own error in the loop.
    EXPECT_EQ(h.Run("On Error Resume Next\nFor Each n In CreateObject(\"Test.Broken\")\n"
                    "s = s & n\nNext\nMsgBox s & \"/\" & Err.Number & Err.Description",
                    script::kVBScript),
              std::vector<std::string>{"1/1234the walk broke"});
}

TEST(ScriptComponents, ArraysCrossTheAbiBothWays) {
    const std::vector<CVariant> items{CVariant(1), CVariant("two"),
                                      CVariant::Array({CVariant(3.5)})};
    const CVariant array = CVariant::Array(items);
    ASSERT_TRUE(array.IsArray());
    const CVariant copy(array.Raw());
    EXPECT_EQ(copy, array);
    ASSERT_EQ(copy.Items().size(), 3u);
    EXPECT_EQ(copy.Items()[1].ToString(), "two");
    EXPECT_EQ(copy.Items()[2].Items().at(0).ToDouble(), 3.5);
    CVariant out;
    EXPECT_FALSE(array.ConvertTo(CP_VT_STRING, out));
    EXPECT_FALSE(array.ConvertTo(CP_VT_I4, out));
    // An empty array has no element storage.
    EXPECT_TRUE(CVariant::Array({}).Items().empty());
}

TEST(ScriptComponents, TheBannerPlugInByItsProgId) {
    const std::string library = std::string(CELLSCRIBE_BINARY_DIR) + "/plugin/Cellplug.Banner.so";
    if (!std::filesystem::exists(library)) GTEST_SKIP() << "no banner plug-in in this build";
    const std::string folder = testing::TempDir() + "/components-banner";
    std::filesystem::create_directories(folder);
    CComponentRegistry registry(folder + "/Components.ini");
    ASSERT_TRUE(registry.RegisterServer(library));

    FakeEditor editor;
    RecordingUi ui;
    script::CScriptHost::Config config;
    config.appDirectory = "/tmp";
    config.engines = jscript::MakeEditorEngine;
    config.ui = &ui;
    config.components = [&registry](const std::string& id) { return registry.Create(id); };
    {
        script::CScriptHost host(config);
        host.Window().SetSession(&editor.session);
        host.RunScript(gbk::FromUtf8("Set b = CreateObject(\"Cellplug.Banner\")\nMsgBox b.Name\n"
                                     "Set x = CreateObject(\"Cellplug.Nothing\")"),
                       script::kVBScript);
        host.RunScript(gbk::FromUtf8("var b = new ActiveXObject('Cellplug.Banner');\n"
                                     "Window.MessageBox(b.MenuName, '', 0);"),
                       script::kJScript);
        host.StopScript();
    }
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(ui.boxes[0].text, "艺术字插件");
    EXPECT_EQ(ui.boxes[1].text, "艺术字编辑器");
    ASSERT_EQ(ui.reports.size(), 1u);
    EXPECT_NE(ui.reports[0].find("Error:429"), std::string::npos) << ui.reports[0];
    registry.Unload();
}

} // namespace
