// A script that never returns is interrupted, and the host goes on working;
// stopping a script from inside a call it made is safe.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "ScriptTestHelpers.h"

using scripttest::HostFixture;
using namespace std::chrono_literals;

namespace {

const char* const kTooLong = "脚本运行时间过长，已停止运行。";

TEST(RunawayScript, ALoopInTopLevelCodeIsStoppedAfterTheLimit) {
    HostFixture f("/tmp", 200ms);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(f.Js("Window.SetTimeout(10);\nwhile (true) {}\n"));
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    EXPECT_FALSE(f.host->IsRunning());
    EXPECT_EQ(f.ui.errors, std::vector<std::string>{kTooLong});
    EXPECT_TRUE(f.ui.reports.empty()); // the interruption is not a script error
    ASSERT_TRUE(f.Js("Window.MessageBox('usable', '', 0);"));
    ASSERT_EQ(f.ui.boxes.size(), 1u);
    EXPECT_EQ(f.ui.boxes[0].text, "usable");
}

TEST(RunawayScript, ALoopInAHandlerIsStoppedAndTicksNoLongerReachIt) {
    HostFixture f("/tmp", 200ms);
    ASSERT_TRUE(f.Js("Window.SetTimeout(10);\n"
                     "function Window::OnTimeout(id) { for (;;) {} }\n"));
    ASSERT_TRUE(scripttest::WaitFor([&] { return !f.ui.errors.empty(); }));
    EXPECT_FALSE(f.host->IsRunning());
    scripttest::Pump(60);
    EXPECT_EQ(f.ui.errors.size(), 1u);
}

TEST(RunawayScript, TheStopKeyEndsALoopAtOnceWithoutAWord) {
    // The user holds the key from 150 ms on; the limit is far away.
    const auto start = std::chrono::steady_clock::now();
    std::atomic<int> asked{0};
    auto held = [start, &asked] {
        ++asked;
        return std::chrono::steady_clock::now() - start > 150ms;
    };
    HostFixture f("/tmp", 20s, scripttest::JScriptOnly(), held);
    ASSERT_TRUE(f.Js("Window.SetTimeout(10);\nwhile (true) {}\n"));
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    EXPECT_GT(asked.load(), 1);
    EXPECT_FALSE(f.host->IsRunning());
    EXPECT_TRUE(f.ui.errors.empty());
    EXPECT_TRUE(f.ui.reports.empty());
    // Ticks of its timer reach nothing now, and the next script runs.
    scripttest::Pump(50);
    ASSERT_TRUE(f.Js("Window.MoveCaret(4, 4);"));
    EXPECT_EQ(f.editor.CaretX(), 3);
}

TEST(RunawayScript, TheStopKeyIsNotAskedWhileNoScriptCodeRuns) {
    std::atomic<int> asked{0};
    HostFixture f("/tmp", 20s, scripttest::JScriptOnly(), [&asked] {
        ++asked;
        return false;
    });
    // A connected script waiting for a tick that is far off.
    ASSERT_TRUE(f.Js("Window.SetTimeout(60000);\n"
                     "function Window::OnTimeout(id) { Window.MoveCaret(6, 6); }\n"));
    asked = 0;
    scripttest::Pump(200);
    EXPECT_EQ(asked.load(), 0);
    EXPECT_TRUE(f.host->IsRunning());
}

TEST(RunawayScript, AMessageBoxLeftOpenDoesNotCountAgainstTheLimit) {
    HostFixture f("/tmp", 100ms);
    f.ui.answer = [](const scripttest::MessageBoxCall&) {
        scripttest::Pump(300); // the user takes a while
        return 1;
    };
    ASSERT_TRUE(f.Js("Window.MessageBox('wait', '', 0); Window.MoveCaret(2, 2);"));
    EXPECT_TRUE(f.ui.errors.empty());
    EXPECT_EQ(f.editor.CaretX(), 1);
    EXPECT_TRUE(f.host->IsRunning());
}

TEST(RunawayScript, StoppingFromInsideTheScriptsOwnCallEndsIt) {
    HostFixture f;
    // The Stop command chosen while the script's message box is open.
    f.ui.answer = [&](const scripttest::MessageBoxCall&) {
        f.host->StopScript();
        return 1;
    };
    ASSERT_TRUE(f.Js("Window.MessageBox('first', '', 0);\nWindow.MoveCaret(5, 5);\n"));
    EXPECT_FALSE(f.host->IsRunning());
    EXPECT_EQ(f.ui.boxes.size(), 1u);
    EXPECT_EQ(f.editor.CaretX(), 0); // the code after the box did not run
    EXPECT_TRUE(f.ui.reports.empty());
    ASSERT_TRUE(f.Js("Window.MoveCaret(3, 3);"));
    EXPECT_EQ(f.editor.CaretX(), 2);
}

TEST(RunawayScript, ANewScriptFromInsideAHandlerReplacesTheRunningOne) {
    HostFixture f;
    f.ui.answer = [&](const scripttest::MessageBoxCall& box) {
        if (box.text == "tick") f.host->RunScript("Window.MoveCaret(9, 9);", script::kJScript);
        return 1;
    };
    ASSERT_TRUE(f.Js("var t = Window.SetTimeout(5);\n"
                     "function Window::OnTimeout(id) { Window.ClearTimeout(id);"
                     " Window.MessageBox('tick', '', 0); Window.MoveCaret(1, 1); }\n"));
    ASSERT_TRUE(scripttest::WaitFor([&] { return !f.ui.boxes.empty(); }));
    EXPECT_TRUE(f.host->IsRunning());
    EXPECT_EQ(f.editor.CaretX(), 8); // the first handler's last line never ran
}

// An engine whose code runs past the limit and, once interrupted, unwinds
// with an error of its own, as an interpreter does.
class SlowEngine : public script::IScriptEngine {
  public:
    bool SetSite(script::IScriptSite* site) override {
        site_ = site;
        return true;
    }
    bool AddTypeLib(const cp_typelib&) override { return true; }
    bool InitNew() override { return true; }
    bool AddNamedItem(const std::string&, unsigned) override { return true; }
    bool ParseScriptText(const std::string&, const std::string&, int) override { return true; }
    bool Connect() override {
        site_->OnEnterScript();
        for (int i = 0; i < 500 && !interrupted_; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        script::ScriptError e;
        e.description = "User interrupt occurred";
        site_->OnScriptError(e);
        site_->OnLeaveScript();
        return true;
    }
    bool Close() override { return true; }
    void Interrupt() override { interrupted_ = true; }

  private:
    script::IScriptSite* site_ = nullptr;
    std::atomic<bool> interrupted_{false};
};

TEST(RunawayScript, TheErrorAnInterruptedEngineUnwindsWithIsNotReported) {
    HostFixture f("/tmp", 50ms, [](int) { return std::make_unique<SlowEngine>(); });
    ASSERT_TRUE(f.host->RunScript("", script::kJScript));
    EXPECT_TRUE(f.ui.reports.empty());
    EXPECT_EQ(f.ui.errors, std::vector<std::string>{kTooLong});
    EXPECT_FALSE(f.host->IsRunning());
}

} // namespace
