// Real JScript text run through the host: the object model as scripts see
// it, handlers bound to events, errors and their reports.
#include <gtest/gtest.h>

#include "ScriptTestHelpers.h"
#include "jscript/EditorEngines.h"

using scripttest::HostFixture;
using scripttest::WaitFor;

namespace {

// The script reports what it saw through message boxes; this collects them.
std::vector<std::string> Texts(const HostFixture& f) {
    std::vector<std::string> texts;
    for (const auto& box : f.ui.boxes)
        texts.push_back(box.text);
    return texts;
}

TEST(JScriptHost, CaretPropertiesCountFromOne) {
    HostFixture f;
    f.editor.PlaceCaret(4, 2);
    ASSERT_TRUE(f.Js("Window.MessageBox('' + Window.CaretX + ',' + Window.CaretY, 'c', 0);"));
    EXPECT_EQ(Texts(f), std::vector<std::string>{"5,3"});
    EXPECT_TRUE(f.ui.reports.empty());
}

struct MoveCase {
    const char* name;
    int x, y;
    bool answer;
    int caretX, caretY; // where the caret is afterwards (it starts at 3,3)
};

void PrintTo(const MoveCase& c, std::ostream* os) {
    *os << c.name;
}

class MoveCaretBounds : public ::testing::TestWithParam<MoveCase> {};

TEST_P(MoveCaretBounds, AnswersAndMovesOnlyInsideThePage) {
    const MoveCase& c = GetParam();
    HostFixture f;
    f.editor.PlaceCaret(3, 3);
    ASSERT_TRUE(f.Js("Window.MessageBox('' + Window.MoveCaret(" + std::to_string(c.x) + ", " +
                     std::to_string(c.y) + "), '', 0);"));
    EXPECT_EQ(Texts(f), std::vector<std::string>{c.answer ? "true" : "false"});
    EXPECT_EQ(f.editor.CaretX(), c.caretX);
    EXPECT_EQ(f.editor.CaretY(), c.caretY);
}

INSTANTIATE_TEST_SUITE_P(Page80x24, MoveCaretBounds,
                         ::testing::Values(MoveCase{"LastCell", 80, 24, true, 79, 23},
                                           MoveCase{"FirstCell", 1, 1, true, 0, 0},
                                           MoveCase{"PastLastColumn", 81, 1, false, 3, 3},
                                           MoveCase{"ColumnZero", 0, 1, false, 3, 3},
                                           MoveCase{"PastLastRow", 1, 25, false, 3, 3},
                                           MoveCase{"NegativeRow", 5, -1, false, 3, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(JScriptHost, CaretSettersPutAnOutOfPageValueIntoTheFirstCell) {
    HostFixture f;
    f.editor.PlaceCaret(10, 5);
    ASSERT_TRUE(f.Js("Window.CaretX = 100; Window.MessageBox('' + Window.CaretX, '', 0);"
                     "Window.CaretY = 12; Window.CaretX = 7;"));
    EXPECT_EQ(Texts(f), std::vector<std::string>{"1"});
    EXPECT_EQ(f.editor.CaretX(), 6);
    EXPECT_EQ(f.editor.CaretY(), 11);
    ASSERT_TRUE(f.Js("Window.CaretY = 25;"));
    EXPECT_EQ(f.editor.CaretY(), 0);
    EXPECT_EQ(f.editor.CaretX(), 6);
}

TEST(JScriptHost, ApplicationMembersAreGlobalAndWindowIsTheSameObject) {
    HostFixture f("/opt/cellscribe/");
    ASSERT_TRUE(f.Js("Window.MessageBox(Version + '|' + Application.Version + '|' + Path, '', 0);"
                     "Window.MessageBox('' + (Application.Window === Window), '', 0);"
                     "Window.MessageBox('' + typeof MB_YESNO + MB_YESNO + ',' + IDNO, '', 0);"));
    EXPECT_EQ(Texts(f),
              (std::vector<std::string>{"Cellscribe3.0.0010|Cellscribe3.0.0010|/opt/cellscribe",
                                        "true", "number4,7"}));
}

TEST(JScriptHost, MessageBoxPassesTheTypeAndAnswersTheButton) {
    HostFixture f;
    f.ui.answer = [](const scripttest::MessageBoxCall& box) {
        return box.type == 4 + 32 ? 6 /* IDYES */ : 0;
    };
    ASSERT_TRUE(f.Js("var r = Window.MessageBox('继续吗?', '问题', MB_YESNO + MB_ICONQUESTION);"
                     "Window.MessageBox(r == IDYES ? 'yes' : 'no', '', MB_OK);"));
    ASSERT_EQ(f.ui.boxes.size(), 2u);
    EXPECT_EQ(f.ui.boxes[0].text, "继续吗?");
    EXPECT_EQ(f.ui.boxes[0].caption, "问题");
    EXPECT_EQ(f.ui.boxes[0].type, 36);
    EXPECT_EQ(f.ui.boxes[1].text, "yes");
}

TEST(JScriptHost, AssigningAReadOnlyPropertyRaisesAnErrorTheScriptCanCatch) {
    HostFixture f;
    ASSERT_TRUE(f.Js("try { Application.Version = 'x'; Window.MessageBox('no error', '', 0); }"
                     "catch (e) { Window.MessageBox('caught ' + (e.number >>> 0).toString(16),"
                     " '', 0); }"
                     "Window.MessageBox(Version, '', 0);"));
    EXPECT_EQ(Texts(f), (std::vector<std::string>{"caught 800a017f", "Cellscribe3.0.0010"}));
}

TEST(JScriptHost, AnUncaughtReadOnlyAssignmentIsReportedWithItsStatus) {
    HostFixture f;
    ASSERT_TRUE(f.Js("var a = 1;\nPath = 'elsewhere';\n"));
    ASSERT_EQ(f.ui.reports.size(), 1u);
    EXPECT_EQ(f.ui.reports[0], "Property is read-only\nSrc: Cellscribe\nLine:2 Error:383 "
                               "Scode:800a017f");
}

TEST(JScriptHost, TwoTimersTickWithTheirOwnIdsUntilCleared) {
    HostFixture f;
    ASSERT_TRUE(f.Js("var a = Window.SetTimeout(20), b = Window.SetTimeout(30);\n"
                     "var ticks = {};\n"
                     "function Window::OnTimeout(id) {\n"
                     "  ticks[id] = (ticks[id] || 0) + 1;\n"
                     "  if (ticks[id] == 3) { Window.ClearTimeout(id);"
                     " Window.MessageBox(id == a ? 'a' : id == b ? 'b' : '?', '' + id, 0); }\n"
                     "}\n"));
    ASSERT_TRUE(WaitFor([&] { return f.ui.boxes.size() >= 2; }));
    scripttest::Pump(150); // a cleared timer stays quiet
    ASSERT_EQ(f.ui.boxes.size(), 2u);
    EXPECT_EQ(f.ui.boxes[0].text, "a");
    EXPECT_EQ(f.ui.boxes[1].text, "b");
    EXPECT_NE(f.ui.boxes[0].caption, f.ui.boxes[1].caption);
    EXPECT_EQ(f.timers.Count(), 0u);
    EXPECT_TRUE(f.ui.reports.empty());
}

TEST(JScriptHost, ASecondScriptReceivesTheFirstScriptsTimerTicks) {
    HostFixture f;
    ASSERT_TRUE(f.Js("Window.SetTimeout(20);\n"
                     "function Window::OnTimeout(id) { Window.MoveCaret(3, 2); }\n"));
    ASSERT_TRUE(WaitFor([&] { return f.editor.CaretX() == 2 && f.editor.CaretY() == 1; }));
    ASSERT_TRUE(f.Js("function Window::OnTimeout(id) {\n"
                     "  Window.ClearTimeout(id); Window.MessageBox('second ' + id, '', 0);\n"
                     "}\n"));
    EXPECT_TRUE(f.host->IsRunning());
    ASSERT_TRUE(WaitFor([&] { return !f.ui.boxes.empty(); }));
    EXPECT_EQ(f.ui.boxes[0].text, "second 1");
}

TEST(JScriptHost, StoppedScriptKeepsItsTimersButNoLongerHandlesThem) {
    HostFixture f;
    ASSERT_TRUE(f.Js("Window.SetTimeout(10);\n"
                     "function Window::OnTimeout(id) { Window.MessageBox('tick', '', 0); }\n"));
    ASSERT_TRUE(WaitFor([&] { return !f.ui.boxes.empty(); }));
    f.host->StopScript();
    EXPECT_FALSE(f.host->IsRunning());
    const std::size_t seen = f.ui.boxes.size();
    scripttest::Pump(80);
    EXPECT_EQ(f.ui.boxes.size(), seen);
    EXPECT_EQ(f.timers.Count(), 1u);
}

TEST(JScriptHost, AnErrorInTopLevelCodeGivesOneReportWithItsLine) {
    HostFixture f;
    ASSERT_TRUE(f.Js("var x = 1;\n\nnoSuchFunction(x);\nWindow.MessageBox('after', '', 0);\n"));
    ASSERT_EQ(f.ui.reports.size(), 1u);
    EXPECT_EQ(f.ui.reports[0].rfind("noSuchFunction is not defined\n", 0), 0u) << f.ui.reports[0];
    EXPECT_NE(f.ui.reports[0].find("\nSrc: JScript runtime error\nLine:3 Error:5009 "
                                   "Scode:800a1391"),
              std::string::npos)
        << f.ui.reports[0];
    EXPECT_TRUE(f.ui.boxes.empty());
    // The host stays usable.
    ASSERT_TRUE(f.Js("Window.MessageBox('next', '', 0);"));
    EXPECT_EQ(Texts(f), std::vector<std::string>{"next"});
    EXPECT_EQ(f.ui.reports.size(), 1u);
}

TEST(JScriptHost, ASyntaxErrorIsACompilationErrorWithItsLine) {
    HostFixture f;
    ASSERT_TRUE(f.Js("var ok = 1;\nvar = ;\n"));
    ASSERT_EQ(f.ui.reports.size(), 1u);
    EXPECT_NE(f.ui.reports[0].find("\nSrc: JScript compilation error\nLine:2 Error:1002 "
                                   "Scode:800a03ea"),
              std::string::npos)
        << f.ui.reports[0];
}

TEST(JScriptHost, AThrownValueIsReportedAsUncaught) {
    HostFixture f;
    ASSERT_TRUE(f.Js("\n\nthrow 'boom';\n"));
    ASSERT_EQ(f.ui.reports.size(), 1u);
    EXPECT_EQ(f.ui.reports[0].rfind("boom\nSrc: JScript runtime error\nLine:3 Error:5022", 0), 0u)
        << f.ui.reports[0];
}

TEST(JScriptHost, AnErrorInAHandlerIsReportedAndTheHandlerStillRunsNextTime) {
    HostFixture f;
    ASSERT_TRUE(f.Js("var n = 0; Window.SetTimeout(10);\n"
                     "function Window::OnTimeout(id) {\n"
                     "  if (++n == 1) undefinedThing();\n"
                     "  Window.ClearTimeout(id); Window.MessageBox('n=' + n, '', 0);\n"
                     "}\n"));
    ASSERT_TRUE(WaitFor([&] { return !f.ui.boxes.empty(); }));
    ASSERT_EQ(f.ui.reports.size(), 1u);
    EXPECT_NE(f.ui.reports[0].find("Line:3 "), std::string::npos) << f.ui.reports[0];
    EXPECT_EQ(f.ui.boxes[0].text, "n=2");
}

TEST(JScriptHost, AValueThrownFromAHandlerIsReported) {
    HostFixture f;
    ASSERT_TRUE(f.Js("function Application::OnQuit() { throw 'not now'; }\n"));
    f.host->FireQuit();
    ASSERT_EQ(f.ui.reports.size(), 1u);
    EXPECT_EQ(f.ui.reports[0].rfind("not now\nSrc: JScript runtime error\n", 0), 0u)
        << f.ui.reports[0];
    EXPECT_NE(f.ui.reports[0].find("Error:5022 Scode:800a139e"), std::string::npos)
        << f.ui.reports[0];
}

TEST(JScriptHost, AHandlerThatReturnsNormallyIsNoError) {
    HostFixture f;
    ASSERT_TRUE(f.Js("function Application::OnQuit() { return 'fine'; }\n"));
    f.host->FireQuit();
    EXPECT_TRUE(f.ui.reports.empty());
}

TEST(JScriptHost, OnQuitRunsWhileTheEngineIsStillConnected) {
    HostFixture f;
    ASSERT_TRUE(f.Js("function Application::OnQuit() { Window.MessageBox('bye', 'quit', 0); }"));
    EXPECT_TRUE(f.ui.boxes.empty());
    f.host->FireQuit();
    EXPECT_EQ(Texts(f), std::vector<std::string>{"bye"});
    f.host->StopScript();
    f.host->FireQuit();
    EXPECT_EQ(f.ui.boxes.size(), 1u);
}

TEST(JScriptHost, HandlerNamesMatchWithoutRegardToCase) {
    HostFixture f;
    ASSERT_TRUE(f.Js("function window::ontimeout(id) { Window.ClearTimeout(id);"
                     " Window.MessageBox('low', '', 0); }\nWindow.SetTimeout(5);"));
    ASSERT_TRUE(WaitFor([&] { return !f.ui.boxes.empty(); }));
    EXPECT_EQ(f.ui.boxes[0].text, "low");
}

TEST(JScriptHost, VBScriptReportsThatTheEngineCannotBeLoaded) {
    HostFixture f;
    EXPECT_FALSE(f.host->RunScript("MsgBox \"hi\"", script::kVBScript));
    EXPECT_EQ(f.ui.errors, std::vector<std::string>{"加载脚本引擎失败"});
    EXPECT_FALSE(f.host->IsRunning());
    EXPECT_FALSE(f.host->RunScript("", script::kNoEngine));
    EXPECT_EQ(f.ui.errors.size(), 2u);
}

TEST(JScriptHost, TheEditorHasJScriptAndNoEngineForOtherKinds) {
    EXPECT_NE(jscript::MakeEditorEngine(script::kJScript), nullptr);
    EXPECT_EQ(jscript::MakeEditorEngine(script::kNoEngine), nullptr);
    EXPECT_EQ(jscript::MakeEditorEngine(7), nullptr);
}

TEST(JScriptHost, GbkTextReachesTheScriptAsChinese) {
    HostFixture f;
    // "中文" in CP936, as a script file saved in the system code page holds it.
    ASSERT_TRUE(f.host->RunScript("Window.MessageBox('\xD6\xD0\xCE\xC4', '', 0);", 1));
    EXPECT_EQ(Texts(f), std::vector<std::string>{"中文"});
}

} // namespace
