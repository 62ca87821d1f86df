// The VBScript engine as a whole: parse a script completely, then run it;
// call its event handlers by name; stop it from another thread. Text is
// Unicode here; ParseCp936 takes a script as the editor stores it.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Ast.h"
#include "HostObject.h"
#include "Interpreter.h"
#include "VbError.h"

namespace vbs {

using ErrorFn = std::function<void(const CVbError&)>;

class CVbEngine {
  public:
    CVbEngine();

    void SetMessageBox(MessageBoxFn fn) { interp_.SetMessageBox(std::move(fn)); }
    // Every syntax and run-time error, including those of event handlers.
    void SetErrorHandler(ErrorFn fn) { onError_ = std::move(fn); }
    // Called on every entry into script code (top-level code, each handler)
    // and every return from it.
    void SetEnterLeave(std::function<void()> enter, std::function<void()> leave) {
        onEnter_ = std::move(enter), onLeave_ = std::move(leave);
    }
    void AddNamedItem(const std::u16string& name, std::shared_ptr<IHostObject> object,
                      bool globalMembers = false);
    void AddConstant(const std::u16string& name, const CVariant& value);

    // Parses a whole script and queues it; a syntax error is reported and
    // nothing of the script is queued. Line numbers start at `firstLine`.
    bool Parse(std::u16string_view source, int firstLine = 1);
    bool ParseCp936(std::string_view source, int firstLine = 1);
    // Runs the queued scripts' top-level code in order. False when one of
    // them stopped with an error (which has been reported).
    bool Run();

    // The handler for an item's event is the procedure "Item_Event".
    bool HasHandler(const std::u16string& item, const std::u16string& event) const;
    // Calls it with the arguments; false when there is none or it failed.
    bool FireEvent(const std::u16string& item, const std::u16string& event,
                   const std::vector<CVariant>& args);

    // Stops the script code running now at its next statement with error 18
    // (a CVbError marked `stopped`). Safe from any thread and from inside a
    // call the script made; code entered later runs normally.
    void Interrupt() { interrupt_.store(true); }
    bool Interrupted() const { return interrupt_.load(); }
    void ResetInterrupt() { interrupt_.store(false); }

    // Forgets every variable, procedure, queued script and named item. Asked
    // while script code runs (a handler closing its own engine, or the Stop
    // command during a message box), it interrupts that code and happens
    // when the code has unwound: the tree being walked must outlive the walk.
    void Reset();
    bool Running() const { return depth_ > 0; }

    CInterpreter& Interpreter() { return interp_; }

  private:
    void Report(const CVbError& e);
    void Enter();
    void Leave();

    CInterpreter interp_;
    std::atomic<bool> interrupt_{false};
    std::vector<std::pair<std::unique_ptr<CProgram>, int>> pending_;
    ErrorFn onError_;
    std::function<void()> onEnter_, onLeave_;
    int lineOffset_ = 0;
    int depth_ = 0;
    bool resetPending_ = false;
};

} // namespace vbs
