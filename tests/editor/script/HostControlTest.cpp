// The host keeps the user in control: errors of too deep a recursion name
// their line, script text has a bound, a script's memory has a bound.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ScriptTestHelpers.h"
#include "gbk/Gbk.h"
#include "jscript/EditorEngines.h"

namespace {

using scripttest::HostFixture;
using namespace std::chrono_literals;

const char* const kTooLarge = "脚本文件太大：脚本最多 2 MB，这个脚本没有运行。";
const char* const kOverMemory = "脚本使用的内存超过了 64 MB 的上限，已停止运行。";
const char* const kTooLong = "脚本运行时间过长，已停止运行。";

// A host on both engines with a memory bound of `limitMb` and a time limit.
struct BoundHost {
    scripttest::FakeEditor editor;
    scripttest::RecordingUi ui;
    jscript::CQtScriptTimers timers;
    std::unique_ptr<script::CScriptHost> host;
    explicit BoundHost(std::uint64_t limitMb, std::chrono::milliseconds runLimit = 20s) {
        script::CScriptHost::Config config;
        config.appDirectory = "/tmp";
        config.engines = jscript::MakeEditorEngine;
        config.ui = &ui;
        config.runLimit = runLimit;
        config.memoryLimit = [limitMb] { return limitMb << 20; };
        host = std::make_unique<script::CScriptHost>(config);
        host->Window().SetSession(&editor.session);
        host->Window().SetTimers(&timers);
    }
    bool Run(const std::string& text, int kind) {
        return host->RunScript(gbk::FromUtf8(text), kind);
    }
};

std::uint64_t ResidentMb() {
    return script::CScriptWatchdog::ResidentBytes() >> 20;
}

TEST(HostControl, JScriptDepthErrorsNameTheirLine) {
    HostFixture f;
    ASSERT_TRUE(f.Js("var a = 1;\nfunction f(n) { return f(n + 1) + 1; }\nf(0);\n"));
    ASSERT_EQ(f.ui.reports.size(), 1u);
    EXPECT_EQ(f.ui.reports[0].find("Line:0"), std::string::npos) << f.ui.reports[0];
    EXPECT_NE(f.ui.reports[0].find("Line:2 "), std::string::npos) << f.ui.reports[0];
    EXPECT_NE(f.ui.reports[0].find("Error:5029"), std::string::npos) << f.ui.reports[0];
}

TEST(HostControl, JScriptDepthErrorsInAHandlerNameTheirLine) {
    HostFixture f;
    ASSERT_TRUE(f.Js("Window.SetTimeout(10);\n"
                     "function Window::OnTimeout(id) {\n"
                     "    Window.ClearTimeout(id); g(0);\n"
                     "}\n"
                     "function g(n) { return 1 + g(n + 1); }\n"));
    ASSERT_TRUE(scripttest::WaitFor([&] { return !f.ui.reports.empty(); }));
    EXPECT_NE(f.ui.reports[0].find("Line:5 "), std::string::npos) << f.ui.reports[0];
}

TEST(HostControl, ScriptTextOverTheBoundIsRefusedWithAMessage) {
    BoundHost h(0);
    const std::size_t bound = script::CScriptHost::kMaxScriptBytes;
    // Just at the bound: comment lines and a last statement, run as usual.
    std::string text;
    while (text.size() + 200 < bound)
        text += "// a line of comment that takes up room in the file ..................\n";
    text += "Window.MessageBox('ran', '', 0);\n";
    text.resize(bound - 1, ' ');
    text += "\n";
    ASSERT_EQ(text.size(), bound);
    EXPECT_TRUE(h.Run(text, script::kJScript));
    ASSERT_EQ(h.ui.boxes.size(), 1u);
    EXPECT_TRUE(h.ui.errors.empty());
    // One byte more is refused, for both engines, and nothing runs.
    text += " ";
    for (const int kind : {script::kJScript, script::kVBScript}) {
        h.ui.errors.clear();
        EXPECT_FALSE(h.Run(text, kind));
        EXPECT_EQ(h.ui.errors, std::vector<std::string>{kTooLarge});
        EXPECT_FALSE(h.host->IsRunning());
    }
    EXPECT_EQ(h.ui.boxes.size(), 1u);
    EXPECT_TRUE(h.ui.reports.empty());
}

TEST(HostControl, AScriptFileOverTheBoundIsRefusedBeforeItIsRead) {
    BoundHost h(0);
    const std::string path = testing::TempDir() + "/large-script.vbs";
    {
        std::ofstream out(path, std::ios::binary);
        const std::string line(1023, '\'');
        for (int i = 0; i < 50 * 1024; ++i)
            out << line << '\n'; // 50 MB of comment lines
    }
    const std::uint64_t before = ResidentMb();
    h.host->RunScriptFile(path);
    EXPECT_EQ(h.ui.errors, std::vector<std::string>{kTooLarge});
    EXPECT_FALSE(h.host->IsRunning());
    EXPECT_LT(ResidentMb(), before + 20); // never read whole
    std::remove(path.c_str());
}

TEST(HostControl, AGrowingScriptIsStoppedAtItsMemoryBound) {
    struct Row {
        const char* what;
        int kind;
        const char* script;
    };
    const Row rows[] = {
        {"JScript doubling a string", script::kJScript,
         "var s = 'ab';\nfor (var i = 0; i < 40; i++) { s += s; s.charCodeAt(s.length - 1); }\n"
         "Window.MessageBox(String(s.length), '', 0);\n"},
        {"JScript filling an array", script::kJScript,
         "var a = [];\nfor (var i = 0; ; i++) a.push('x' + i);\n"},
        {"VBScript doubling a string", script::kVBScript,
         "s = \"ab\"\nFor i = 1 To 40: s = s & s: Next\nMsgBox Len(s)\n"},
        {"VBScript filling an array", script::kVBScript,
         "ReDim a(1000000)\nFor i = 0 To 1000000: a(i) = Space(1000) & i: Next\n"},
    };
    for (const Row& row : rows) {
        BoundHost h(64);
        const std::uint64_t before = ResidentMb();
        const auto start = std::chrono::steady_clock::now();
        h.Run(row.script, row.kind);
        EXPECT_LT(std::chrono::steady_clock::now() - start, 15s) << row.what;
        EXPECT_EQ(h.ui.errors, std::vector<std::string>{kOverMemory}) << row.what;
        EXPECT_TRUE(h.ui.boxes.empty()) << row.what;
        EXPECT_TRUE(h.ui.reports.empty()) << row.what << ": " << h.ui.reports.front();
        EXPECT_FALSE(h.host->IsRunning()) << row.what;
        // What it held goes back once the engine is gone.
        scripttest::Pump(50);
        EXPECT_LT(ResidentMb(), before + 48) << row.what;
        // And the host runs the next script.
        ASSERT_TRUE(h.Run("Window.MessageBox('next', '', 0);", script::kJScript));
        EXPECT_EQ(h.ui.boxes.size(), 1u) << row.what;
    }
}

TEST(HostControl, TimerHandlersAreWatchedForTimeAndMemory) {
    struct Row {
        const char* what;
        int kind;
        std::uint64_t limitMb;
        // The rows that grow get a long time limit, so a loaded machine cannot make the
        // time limit fire before the memory bound.
        std::chrono::milliseconds limitTime;
        const char* script;
        const char* message;
    };
    const Row rows[] = {
        {"a VBScript handler that loops", script::kVBScript, 0, 300ms,
         "Window.SetTimeout 10\nSub Window_OnTimeout(id)\nDo: Loop\nEnd Sub\n", kTooLong},
        {"a JScript handler that grows", script::kJScript, 64, 20000ms,
         "Window.SetTimeout(10);\nfunction Window::OnTimeout(id) {\n"
         "    Window.ClearTimeout(id); var a = [];\n"
         "    for (;;) a.push('x' + a.length);\n}\n",
         kOverMemory},
        {"a VBScript handler that grows", script::kVBScript, 64, 20000ms,
         "Window.SetTimeout 10\nSub Window_OnTimeout(id)\nWindow.ClearTimeout id\n"
         "ReDim a(1000000)\nFor i = 0 To 1000000: a(i) = Space(1000) & i: Next\nEnd Sub\n",
         kOverMemory},
    };
    for (const Row& row : rows) {
        BoundHost h(row.limitMb, row.limitTime);
        ASSERT_TRUE(h.Run(row.script, row.kind)) << row.what;
        EXPECT_TRUE(h.host->IsRunning()) << row.what; // the top-level code returned
        ASSERT_TRUE(scripttest::WaitFor([&] { return !h.ui.errors.empty(); }, 30000)) << row.what;
        EXPECT_EQ(h.ui.errors, std::vector<std::string>{row.message}) << row.what;
        EXPECT_FALSE(h.host->IsRunning()) << row.what;
        EXPECT_TRUE(h.ui.reports.empty()) << row.what;
    }
}

TEST(HostControl, ParsingCountsAgainstTheTimeLimit) {
    // About 1.5 MB of statements: parsing takes longer than the limit.
    std::string text;
    while (text.size() < 1500000)
        text += "x = x + 1\n";
    text += "MsgBox \"ran\"\n";
    BoundHost h(0, 100ms);
    h.Run(text, script::kVBScript);
    EXPECT_EQ(h.ui.errors, std::vector<std::string>{kTooLong});
    EXPECT_TRUE(h.ui.boxes.empty());
    EXPECT_FALSE(h.host->IsRunning());
}

} // namespace
