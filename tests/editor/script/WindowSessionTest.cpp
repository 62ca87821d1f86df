// The Window object over the editing session: its caret is the session's,
// moved through the pointer tool's entry and heard by the session's
// observers; its boxes go through the host's UI, InputBox too, with the
// watchdog waiting for the user and the stop closing the box; the engines
// come from the core's factory with the front end's in front.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "ScriptTestHelpers.h"
#include "engines/CoreEngines.h"
#include "gbk/Gbk.h"
#include "jscript/EditorEngines.h"
#include "session/IEditSessionObserver.h"

namespace {

using scripttest::HostFixture;
using namespace std::chrono_literals;

class CCaretLog : public IEditSessionObserver {
  public:
    explicit CCaretLog(CEditSession& session) : session_(session) { session_.AddObserver(this); }
    ~CCaretLog() override { session_.RemoveObserver(this); }
    void OnSessionChanged(unsigned changes, int, int) override {
        if (changes & session_change::Caret) moves.emplace_back(session_.CaretX(), session_.CaretY());
    }
    std::vector<std::pair<int, int>> moves;

  private:
    CEditSession& session_;
};

// A host on both engines (VBScript from the core, JScript from the front end).
struct BothEngines : HostFixture {
    BothEngines(std::chrono::milliseconds runLimit = 10s)
        : HostFixture("/tmp", runLimit, jscript::MakeEditorEngine) {}
    bool Vbs(const std::string& text) {
        return host->RunScript(gbk::FromUtf8(text), script::kVBScript);
    }
};

TEST(WindowOverSession, EveryCaretMemberMovesTheSessionsCaretOnceAndIsHeard) {
    BothEngines f;
    CCaretLog log(f.editor.session);
    ASSERT_TRUE(f.Vbs("Window.MoveCaret 5, 3\nWindow.CaretX = 9\nWindow.CaretY = 7\n"
                      "ok = Window.MoveCaret(81, 1)\n"));
    EXPECT_TRUE(f.ui.reports.empty());
    const std::vector<std::pair<int, int>> expected = {{4, 2}, {8, 2}, {8, 6}};
    EXPECT_EQ(log.moves, expected); // the refused move is not heard
    EXPECT_EQ(f.editor.CaretX(), 8);
    EXPECT_EQ(f.editor.CaretY(), 6);
}

TEST(WindowOverSession, TheCaretGoesToTheCellGivenEvenInsideAWideCharacter) {
    BothEngines f;
    f.editor.session.TypeBytes(gbk::FromUtf8("中文"));
    ASSERT_TRUE(f.editor.document.IsLeadCell(0, 0));
    // The pointer tool's way: a click on the trail cell lands on the character.
    f.editor.session.MoveCaretTo(1, 0);
    EXPECT_EQ(f.editor.CaretX(), 0);
    // The script's way through the same entry: the cell as the script names it.
    ASSERT_TRUE(f.Js("Window.MoveCaret(2, 1);"));
    EXPECT_EQ(f.editor.CaretX(), 1);
    EXPECT_EQ(f.editor.CaretY(), 0);
}

TEST(WindowOverSession, ThePageSizeIsTheDocumentsAsItChanges) {
    BothEngines f;
    ASSERT_TRUE(f.editor.document.ResizeAll(40, 10));
    ASSERT_TRUE(f.Vbs("a = Window.MoveCaret(40, 10)\nb = Window.MoveCaret(41, 10)\n"
                      "MsgBox a & \" \" & b\nWindow.CaretX = 41\n"));
    ASSERT_EQ(f.ui.boxes.size(), 1u);
    EXPECT_EQ(f.ui.boxes[0].text, "True False");
    EXPECT_EQ(f.editor.CaretX(), 0); // past the page goes to the first column
    EXPECT_EQ(f.editor.CaretY(), 9);
}

TEST(WindowOverSession, WithoutASessionTheMembersAnswerTheirDefaults) {
    scripttest::RecordingUi ui;
    script::CScriptHost::Config config;
    config.engines = jscript::MakeEditorEngine;
    config.ui = &ui;
    script::CScriptHost host(config);
    EXPECT_EQ(host.Window().GetCaretX(), 0);
    EXPECT_FALSE(host.Window().MoveCaret(1, 1));
    host.Window().SetCaretX(3); // nothing to move, nothing breaks
    EXPECT_EQ(host.Window().GetCaretY(), 0);
}

// --- InputBox through the host -------------------------------------------------

TEST(ScriptInputBox, TheUserSeesPromptTitleAndDefaultAndTheScriptGetsTheText) {
    BothEngines f;
    f.ui.inputAnswer = [](const script::InputBoxRequest&) { return std::string("张三"); };
    ASSERT_TRUE(f.Vbs("n = InputBox(\"你的名字?\", \"问候\", \"无名\", 1440, 2880)\n"
                      "MsgBox \"你好，\" & n\n"));
    ASSERT_EQ(f.ui.inputs.size(), 1u);
    EXPECT_EQ(f.ui.inputs[0].prompt, "你的名字?");
    EXPECT_EQ(f.ui.inputs[0].title, "问候");
    EXPECT_EQ(f.ui.inputs[0].defaultText, "无名");
    EXPECT_EQ(f.ui.inputs[0].x.value_or(-1), 1440);
    EXPECT_EQ(f.ui.inputs[0].y.value_or(-1), 2880);
    ASSERT_EQ(f.ui.boxes.size(), 1u);
    EXPECT_EQ(f.ui.boxes[0].text, "你好，张三");
}

TEST(ScriptInputBox, OkOnTheDefaultAnswersTheDefaultAndCancelTheEmptyString) {
    BothEngines f; // the recording UI presses OK on what the field holds
    ASSERT_TRUE(f.Vbs("a = InputBox(\"p\", , \"红\")\nMsgBox \"[\" & a & \"]\""));
    f.ui.inputAnswer = [](const script::InputBoxRequest&) { return std::nullopt; };
    ASSERT_TRUE(f.Vbs("a = InputBox(\"p\", , \"红\")\nMsgBox \"[\" & a & \"]\" & TypeName(a)"));
    ASSERT_EQ(f.ui.boxes.size(), 2u);
    EXPECT_EQ(f.ui.boxes[0].text, "[红]");
    EXPECT_EQ(f.ui.boxes[1].text, "[]String");
    EXPECT_TRUE(f.ui.reports.empty());
}

TEST(ScriptInputBox, TheWatchdogWaitsForTheUser) {
    BothEngines f(150ms);
    f.ui.inputAnswer = [](const script::InputBoxRequest&) {
        std::this_thread::sleep_for(400ms); // a user who takes his time
        return std::string("late");
    };
    ASSERT_TRUE(f.Vbs("a = InputBox(\"p\")\nMsgBox a"));
    ASSERT_EQ(f.ui.boxes.size(), 1u);
    EXPECT_EQ(f.ui.boxes[0].text, "late");
    EXPECT_TRUE(f.ui.errors.empty()); // no "ran too long"
}

TEST(ScriptInputBox, StoppingTheScriptFromTheBoxClosesItAndTheCodeAfterItDoesNotRun) {
    BothEngines f;
    f.ui.inputAnswer = [&f](const script::InputBoxRequest&) -> std::optional<std::string> {
        f.host->StopScript(); // the Script menu's stop while the box is up
        return std::nullopt;
    };
    f.Vbs("a = InputBox(\"p\")\nWindow.MoveCaret 9, 9\n");
    EXPECT_EQ(f.ui.closes, 1);
    EXPECT_EQ(f.editor.CaretX(), 0);
    EXPECT_FALSE(f.host->IsRunning());
    EXPECT_TRUE(f.ui.reports.empty());
}

// --- the engines ----------------------------------------------------------------

TEST(CoreEngines, TheCoreMakesVBScriptAndTheFrontEndAddsItsOwn) {
    EXPECT_NE(engines::MakeCoreEngine(script::kVBScript), nullptr);
    EXPECT_EQ(engines::MakeCoreEngine(script::kJScript), nullptr);
    EXPECT_EQ(engines::MakeCoreEngine(script::kNoEngine), nullptr);

    std::vector<int> asked;
    const script::EngineFactory withOwn =
        engines::WithCoreEngines([&asked](int kind) -> std::unique_ptr<script::IScriptEngine> {
            asked.push_back(kind);
            return kind == script::kJScript ? jscript::MakeEditorEngine(kind) : nullptr;
        });
    EXPECT_NE(withOwn(script::kJScript), nullptr);
    EXPECT_NE(withOwn(script::kVBScript), nullptr); // the front end has none: the core's
    EXPECT_EQ(withOwn(7), nullptr);
    EXPECT_EQ(asked, (std::vector<int>{script::kJScript, script::kVBScript, 7}));
    EXPECT_NE(engines::WithCoreEngines(nullptr)(script::kVBScript), nullptr);
}

} // namespace
