// A stand-in for the editor's object model on the automation ABI: an
// Application and a Window with the editor's members, dispatch ids and
// events, a caret on an 80 x 24 page, timers the test ticks by hand and
// message boxes the test answers. Also the script site the engine reports to.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "dispatch/cellplug.h"
#include "script/IScriptEngine.h"

namespace vbstest {

const cp_typelib& FakeTypeLib();

// One object: a table of members answered by a handler, and event sinks.
struct FakeObject {
    cp_object header; // first, for the ABI
    int refs = 1;
    const cp_type_desc* cls = nullptr; // class description
    std::function<cp_result(cp_dispid, unsigned flags, const std::vector<cp_variant>&, cp_variant*,
                            cp_excepinfo*)>
        handler;
    std::map<std::uint32_t, cp_object*> sinks;
    std::uint32_t nextCookie = 1;

    FakeObject();
    cp_object* Abi() { return &header; }
    // Calls dispid `id` on every sink, in the order they connected.
    void Fire(cp_dispid id, const std::vector<cp_variant>& args);
};

struct MessageBoxCall {
    std::string text, caption;
    int type = 0;
};

class FakeObjectModel : public script::IScriptSite {
  public:
    FakeObjectModel();
    ~FakeObjectModel() override;

    // The site.
    cp_object* GetItemObject(const std::string& name) override;
    const cp_type_desc* GetItemTypeInfo(const std::string& name) override;
    void OnScriptError(const script::ScriptError& error) override { errors.push_back(error); }
    void OnEnterScript() override { ++entered; }
    void OnLeaveScript() override { ++left; }

    // Starts an engine the way the host does and runs `text` (UTF-8).
    bool Start(script::IScriptEngine& engine, const std::string& text);

    // The test's hands: a timer tick, the exit sequence.
    void Tick(int timerId);
    void Quit();

    int caretX = 0, caretY = 0; // 0-based, like the view's
    int pageWidth = 80, pageHeight = 24;
    std::map<int, int> timers; // id -> period in milliseconds
    int nextTimer = 1;
    std::vector<MessageBoxCall> boxes;
    std::deque<int> answers;            // button codes for the next boxes; IDOK when empty
    std::function<void()> onMessageBox; // runs while a box is "open"
    std::vector<script::ScriptError> errors;
    int entered = 0, left = 0;

    FakeObject application, window;
};

} // namespace vbstest
