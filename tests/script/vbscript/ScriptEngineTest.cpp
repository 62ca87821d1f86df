// The engine behind the host's engine interface: named items, global
// members, events, errors as the site hears them, stopping a script.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "FakeObjectModel.h"
#include "gbk/Gbk.h"
#include "vbscript/Convert.h"
#include "vbscript/VbScriptEngine.h"

namespace {

class ScriptEngineTest : public ::testing::Test {
  protected:
    bool Run(const std::string& text) { return model.Start(engine, text); }
    vbstest::FakeObjectModel model;
    vbs::CVbScriptEngine engine;
};

TEST_F(ScriptEngineTest, ApplicationMembersAreGlobal) {
    Run("Window.MessageBox Version & \"|\" & Path & \"|\" & TypeName(Window), \"\", 0\n"
        "Window.MessageBox Application.Window.CaretX, \"\", 0");
    ASSERT_EQ(model.boxes.size(), 2u);
    EXPECT_EQ(model.boxes[0].text, "Cellscribe3.0.0010|/opt/cellscribe|Window");
    EXPECT_EQ(model.boxes[1].text, "1");
}

TEST_F(ScriptEngineTest, WindowIsTheSameObjectBothWays) {
    Run("Window.MessageBox (Application.Window Is Window), \"\", 0");
    ASSERT_EQ(model.boxes.size(), 1u);
    EXPECT_EQ(model.boxes[0].text, "True");
}

TEST_F(ScriptEngineTest, CaretPropertiesReadAndWrite) {
    Run("Window.CaretX = 5\nWindow.CaretY = 3\n"
        "ok = Window.MoveCaret(80, 24)\nbad = Window.MoveCaret(81, 1)\n"
        "Window.MessageBox ok & bad & Window.CaretX & \",\" & Window.CaretY, \"\", 0");
    ASSERT_EQ(model.boxes.size(), 1u);
    EXPECT_EQ(model.boxes[0].text, "TrueFalse80,24");
    EXPECT_EQ(model.caretX, 79);
    EXPECT_EQ(model.caretY, 23);
}

TEST_F(ScriptEngineTest, WithBlockOnTheWindow) {
    Run("With Window\n .CaretX = 5\n ok = .MoveCaret(.CaretX + 1, 3)\n .MessageBox ok, \"\", "
        "0\nEnd With");
    EXPECT_TRUE(model.errors.empty());
    EXPECT_EQ(model.caretX, 5);
    EXPECT_EQ(model.caretY, 2);
    ASSERT_EQ(model.boxes.size(), 1u);
    EXPECT_EQ(model.boxes[0].text, "True");
}

TEST_F(ScriptEngineTest, CaretXIsAnIntegerAndCaretYALong) {
    Run("Window.MessageBox TypeName(Window.CaretX) & TypeName(Window.CaretY), \"\", 0");
    ASSERT_EQ(model.boxes.size(), 1u);
    EXPECT_EQ(model.boxes[0].text, "IntegerLong");
}

TEST_F(ScriptEngineTest, TypeLibraryEnumerationsAreConstants) {
    Run("Window.MessageBox MB_YESNO + MB_ICONQUESTION & \",\" & IDYES & \",\" & IDCONTINUE, \"\", "
        "0");
    ASSERT_EQ(model.boxes.size(), 1u);
    EXPECT_EQ(model.boxes[0].text, "36,6,11");
}

TEST_F(ScriptEngineTest, MsgBoxGoesThroughTheWindow) {
    model.answers = {7};
    Run("r = MsgBox(\"Continue?\", vbYesNo + vbQuestion, \"Ask\")\n"
        "If r = vbNo Then Window.CaretX = 9\n"
        "MsgBox \"plain\"");
    ASSERT_EQ(model.boxes.size(), 2u);
    EXPECT_EQ(model.boxes[0].text, "Continue?");
    EXPECT_EQ(model.boxes[0].caption, "Ask");
    EXPECT_EQ(model.boxes[0].type, 36);
    EXPECT_EQ(model.caretX, 8);
    EXPECT_EQ(model.boxes[1].caption, "VBScript");
}

TEST_F(ScriptEngineTest, AssigningAReadOnlyPropertyIsAnError) {
    Run("On Error Resume Next\nApplication.Version = \"x\"\n"
        "Window.MessageBox Err.Number & \" \" & Err.Source & \" \" & Err.Description, \"\", 0");
    ASSERT_EQ(model.boxes.size(), 1u);
    EXPECT_EQ(model.boxes[0].text, "383 Cellscribe Property is read-only");
}

TEST_F(ScriptEngineTest, AssigningABareGlobalMemberGoesToTheObject) {
    Run("a = 1\nPath = \"elsewhere\"\n");
    ASSERT_EQ(model.errors.size(), 1u);
    EXPECT_EQ(model.errors[0].description, "Property is read-only");
    EXPECT_EQ(model.errors[0].source, "Cellscribe");
    EXPECT_EQ(model.errors[0].line, 2);
    EXPECT_EQ(model.errors[0].code, 383);
    EXPECT_EQ(model.errors[0].scode, 0x800A017Fu);
}

TEST_F(ScriptEngineTest, ADeclaredVariableHidesAGlobalMember) {
    Run("Dim Path\nPath = \"mine\"\nWindow.MessageBox Path & \"|\" & Application.Path, \"\", 0");
    EXPECT_TRUE(model.errors.empty());
    ASSERT_EQ(model.boxes.size(), 1u);
    EXPECT_EQ(model.boxes[0].text, "mine|/opt/cellscribe");
}

TEST_F(ScriptEngineTest, UnknownMemberIs438) {
    Run("x = 1\nWindow.Flash 3");
    ASSERT_EQ(model.errors.size(), 1u);
    EXPECT_EQ(model.errors[0].code, 438);
    EXPECT_EQ(model.errors[0].line, 2);
    EXPECT_EQ(model.errors[0].scode, 0x800A01B6u);
    EXPECT_EQ(model.errors[0].source, "VBScript runtime error");
    EXPECT_EQ(model.errors[0].sourceLine, "Window.Flash 3");
}

TEST_F(ScriptEngineTest, SyntaxErrorRunsNothing) {
    Run("Window.CaretX = 9\nFor i = 1\n");
    ASSERT_EQ(model.errors.size(), 1u);
    EXPECT_EQ(model.errors[0].code, 1013);
    EXPECT_EQ(model.errors[0].source, "VBScript syntax error");
    EXPECT_EQ(model.errors[0].line, 2);
    EXPECT_EQ(model.errors[0].sourceLine, "For i = 1");
    EXPECT_EQ(model.caretX, 0);
}

TEST_F(ScriptEngineTest, TimersTickIntoTheHandler) {
    Run("Dim a, b, ticks\na = Window.SetTimeout(500)\nb = Window.SetTimeout(20)\n"
        "Sub Window_OnTimeout(nTimerID)\n ticks = ticks & nTimerID & \";\"\n"
        " If nTimerID = b Then Window.ClearTimeout b\nEnd Sub\n"
        "Sub Window_OnEventTest()\nEnd Sub");
    ASSERT_EQ(model.timers.size(), 2u);
    const int a = model.timers.begin()->first, b = model.timers.rbegin()->first;
    EXPECT_NE(a, b);
    model.Tick(a);
    model.Tick(b);
    model.Tick(a);
    EXPECT_EQ(model.timers.count(b), 0u);
    EXPECT_EQ(model.timers.count(a), 1u);
    vbs::CVariant ticks;
    ASSERT_TRUE(engine.Engine().Interpreter().GlobalValue(u"ticks", ticks));
    const std::string expected =
        std::to_string(a) + ";" + std::to_string(b) + ";" + std::to_string(a) + ";";
    EXPECT_EQ(gbk::ToUtf8(gbk::FromUtf16(ticks.StrValue())), expected);
}

TEST_F(ScriptEngineTest, ErrorInAHandlerIsReportedAndTheNextTickRuns) {
    Run("Dim n\nSub Window_OnTimeout(id)\n n = n + 1\n If n = 1 Then x = 1 / 0\nEnd Sub");
    model.Tick(1);
    model.Tick(1);
    ASSERT_EQ(model.errors.size(), 1u);
    EXPECT_EQ(model.errors[0].code, 11);
    EXPECT_EQ(model.errors[0].line, 4);
    vbs::CVariant n;
    ASSERT_TRUE(engine.Engine().Interpreter().GlobalValue(u"n", n));
    EXPECT_EQ(n.IntValue(), 2);
}

TEST_F(ScriptEngineTest, CloseDisconnectsHandlers) {
    Run("Sub Application_OnQuit()\n Window.MessageBox \"bye\", \"\", 0\nEnd Sub");
    EXPECT_EQ(model.application.sinks.size(), 1u);
    engine.Close();
    EXPECT_TRUE(model.application.sinks.empty());
    model.Quit();
    EXPECT_TRUE(model.boxes.empty());
}

TEST_F(ScriptEngineTest, CloseReleasesEveryReference) {
    const int appRefs = model.application.refs, windowRefs = model.window.refs;
    Run("Set w = Application.Window\nSub Window_OnTimeout(id)\nEnd Sub");
    engine.Close();
    EXPECT_EQ(model.application.refs, appRefs);
    EXPECT_EQ(model.window.refs, windowRefs);
}

TEST_F(ScriptEngineTest, InterruptFromAnotherThreadStopsARunawayLoop) {
    std::thread stopper([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        engine.Interrupt();
    });
    Run("Do\n i = i + 1\nLoop\nWindow.CaretX = 7");
    stopper.join();
    EXPECT_TRUE(model.errors.empty()) << "the host reports a stopped script itself";
    EXPECT_EQ(model.caretX, 0);
    vbs::CVariant i;
    ASSERT_TRUE(engine.Engine().Interpreter().GlobalValue(u"i", i));
    EXPECT_GT(vbs::ToDouble(i), 0);
}

TEST_F(ScriptEngineTest, InterruptIsNotSwallowedByOnErrorResumeNext) {
    model.onMessageBox = [this] { engine.Interrupt(); };
    Run("On Error Resume Next\nWindow.MessageBox \"a\", \"\", 0\nWindow.CaretX = 7");
    EXPECT_EQ(model.caretX, 0) << "nothing after the interrupt runs";
    EXPECT_TRUE(model.errors.empty());
}

TEST_F(ScriptEngineTest, ClosingDuringAMessageBoxIsSafe) {
    // The Stop command chosen while the script's box is open.
    model.onMessageBox = [this] {
        engine.Interrupt();
        engine.Close();
    };
    Run("For i = 1 To 3\n Window.MessageBox i, \"\", 0\nNext\nWindow.CaretX = 7");
    EXPECT_EQ(model.boxes.size(), 1u);
    EXPECT_EQ(model.caretX, 0);
    EXPECT_TRUE(model.window.sinks.empty());
}

TEST_F(ScriptEngineTest, RunawayHandlerCanBeStoppedAndTheNextTickRuns) {
    Run("Dim n\nSub Window_OnTimeout(id)\n If id = 1 Then\n  Do: Loop\n End If\n n = n + 1\nEnd "
        "Sub");
    std::thread stopper([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        engine.Interrupt();
    });
    model.Tick(1);
    stopper.join();
    model.Tick(2); // the interrupt was for the code that ran then
    EXPECT_TRUE(model.errors.empty());
    vbs::CVariant n;
    ASSERT_TRUE(engine.Engine().Interpreter().GlobalValue(u"n", n));
    EXPECT_EQ(n.IntValue(), 1);
}

TEST_F(ScriptEngineTest, EnterAndLeaveFrameTheRunAndEachHandler) {
    Run("x = 1\nSub Window_OnTimeout(id)\nEnd Sub");
    EXPECT_EQ(model.entered, 1);
    EXPECT_EQ(model.left, 1);
    model.Tick(1);
    model.Tick(1);
    EXPECT_EQ(model.entered, 3);
    EXPECT_EQ(model.left, 3);
    model.Quit(); // no handler: no script code entered
    EXPECT_EQ(model.entered, 3);
}

TEST_F(ScriptEngineTest, StartLineCountsFromZero) {
    ASSERT_TRUE(engine.SetSite(&model));
    engine.InitNew();
    engine.ParseScriptText("x = 1\ny = 1 / 0", "Application", 4);
    engine.Connect();
    ASSERT_EQ(model.errors.size(), 1u);
    EXPECT_EQ(model.errors[0].line, 6);
}

TEST(VbEngineTest, Cp936SourceBecomesUnicode) {
    vbs::CVbEngine engine;
    std::u16string text;
    engine.SetMessageBox([&text](const std::u16string& t, const std::u16string&, int) {
        text = t;
        return 1;
    });
    ASSERT_TRUE(engine.ParseCp936(gbk::FromUtf8("MsgBox \"中文\" & Len(\"中文\")")));
    ASSERT_TRUE(engine.Run());
    EXPECT_EQ(text, u"中文2");
}

} // namespace
