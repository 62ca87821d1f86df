// Fakes for the script host's seams: an editor with an 80 x 24 page, a UI
// that records errors, reports and boxes and answers the boxes, a menu that
// records its items, and a host wired to the real JScript engine and Qt
// timers.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/CellscribeDoc.h"
#include "script/CScriptHost.h"
#include "session/EditSession.h"
#include "jscript/CQtScriptTimers.h"

namespace scripttest {

struct MessageBoxCall {
    std::string text, caption;
    int type = 0;
};

// The editor the Window object works over: a document of one page (80 x 24
// unless told) and its editing session.
struct FakeEditor {
    explicit FakeEditor(int width = 80, int height = 24);
    CCellscribeDoc document;
    CEditSession session{document};

    int CaretX() const { return session.CaretX(); }
    int CaretY() const { return session.CaretY(); }
    // The caret onto a cell, counted from 0, as another part of the editor
    // would put it before the script runs.
    void PlaceCaret(int x, int y) { session.MoveCaretTo(x, y, CEditSession::CaretCell::AsGiven); }
    void Resize(int width, int height) { document.ResizeAll(width, height); }
};

// Records errors, reports and the script's boxes; answers message boxes
// (IDOK unless `answer` says otherwise) and input boxes (the default text
// unless `inputAnswer` says otherwise; none is Cancel).
class RecordingUi : public script::IScriptHostUi {
  public:
    std::vector<std::string> errors;
    std::vector<std::string> reports;
    std::vector<MessageBoxCall> boxes;
    std::vector<script::InputBoxRequest> inputs;
    std::function<int(const MessageBoxCall&)> answer;
    std::function<std::optional<std::string>(const script::InputBoxRequest&)> inputAnswer;
    int closes = 0; // CloseScriptBoxes calls

    void ShowError(const std::string& text) override { errors.push_back(text); }
    void ShowScriptError(const std::string& text) override { reports.push_back(text); }
    int MessageBox(const std::string& text, const std::string& caption, int type) override {
        boxes.push_back({text, caption, type});
        return answer ? answer(boxes.back()) : 1;
    }
    std::optional<std::string> InputBox(const script::InputBoxRequest& request) override {
        inputs.push_back(request);
        return inputAnswer ? inputAnswer(inputs.back()) : request.defaultText;
    }
    void CloseScriptBoxes() override { ++closes; }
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
    FakeEditor editor;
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
