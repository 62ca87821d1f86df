// Fakes for the script host's seams: a window host with an 80 x 24 page
// that answers message boxes from a script of answers, a UI that records
// errors and reports, a menu that records its items, and a host wired to
// the real JScript engine and Qt timers.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "script/CScriptHost.h"
#include "jscript/CQtScriptTimers.h"

namespace scripttest {

struct MessageBoxCall {
    std::string text, caption;
    int type = 0;
};

class FakeWindowHost : public script::IScriptWindowHost {
  public:
    int caretX = 0, caretY = 0, width = 80, height = 24, codePage = 936;
    int updates = 0;
    std::vector<MessageBoxCall> boxes;
    // Answers the box; by default IDOK.
    std::function<int(const MessageBoxCall&)> answer;

    int CaretX() const override { return caretX; }
    int CaretY() const override { return caretY; }
    void SetCaret(int x, int y) override {
        caretX = x;
        caretY = y;
        ++updates;
    }
    int PageWidth() const override { return width; }
    int PageHeight() const override { return height; }
    int CodePage() const override { return codePage; }
    int MessageBox(const std::string& text, const std::string& caption, int type) override {
        boxes.push_back({text, caption, type});
        return answer ? answer(boxes.back()) : 1;
    }
};

class RecordingUi : public script::IScriptHostUi {
  public:
    std::vector<std::string> errors;
    std::vector<std::string> reports;
    void ShowError(const std::string& text) override { errors.push_back(text); }
    void ShowScriptError(const std::string& text) override { reports.push_back(text); }
    void Later(std::function<void()> task) override;
};

class RecordingMenu : public script::IScriptMenu {
  public:
    struct Entry {
        int command; // 0 for a separator
        std::string text;
    };
    std::vector<Entry> items{{30011, "运行脚本(&R)..."}};
    void ClearAfterFirst() override { items.resize(1); }
    void AddItem(int command, const std::string& text) override {
        items.push_back({command, text});
    }
    void AddSeparator() override { items.push_back({0, ""}); }
};

// The real JScript engine and no other, whatever this build has; records
// the kinds asked for in `kinds` when given.
script::EngineFactory JScriptOnly(std::vector<int>* kinds = nullptr);

// A host on the real engines, in `appDirectory`.
struct HostFixture {
    explicit HostFixture(const std::string& appDirectory = "/tmp",
                         std::chrono::milliseconds runLimit = std::chrono::milliseconds(10000),
                         script::EngineFactory engines = JScriptOnly(),
                         script::CScriptWatchdog::StopKey stopKey = nullptr);
    FakeWindowHost window;
    RecordingUi ui;
    jscript::CQtScriptTimers timers;
    std::unique_ptr<script::CScriptHost> host;

    // Runs JScript text (UTF-8, which is plain ASCII in most tests).
    bool Js(const std::string& text);
};

// Lets the event loop run until `done` or the timeout; answers `done()`.
bool WaitFor(const std::function<bool()>& done, int timeoutMs = 3000);
// Lets the event loop run for a while.
void Pump(int ms);

} // namespace scripttest
