// Walks the syntax tree: variables and their scopes, procedure calls with
// ByRef and ByVal, arrays, On Error Resume Next, and the names a script sees
// besides its own (built-ins, constants, the host's named items).
#pragma once

#include <atomic>
#include <deque>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "Ast.h"
#include "ClassObject.h"
#include "ErrObject.h"
#include "HostObject.h"
#include "Variant.h"

namespace vbs {

// A variable. Names found once are kept on the syntax tree as plain
// pointers; shared_from_this holds a slot while code that may run the
// script (an index, an argument) is evaluated.
struct CSlot : std::enable_shared_from_this<CSlot> {
    CSlot() = default;
    CSlot(CVariant v, bool constant) : value(std::move(v)), isConst(constant) {}

    CVariant value;
    bool isConst = false;
};
using SlotPtr = std::shared_ptr<CSlot>;
using Scope = std::unordered_map<std::u16string, SlotPtr>;

// What MsgBox calls to show a box and learn which button was pressed.
using MessageBoxFn =
    std::function<int(const std::u16string& text, const std::u16string& title, int flags)>;
// What InputBox asks the host: the prompt, the title, the edit field's text
// at the start and, when given, where the box goes (twips from the screen's
// top left corner).
struct InputBoxAsk {
    std::u16string prompt, title, defaultText;
    std::optional<std::int32_t> x, y;
};
// What InputBox calls: the text typed, or none for Cancel.
using InputBoxFn = std::function<std::optional<std::u16string>(const InputBoxAsk& ask)>;
// What CreateObject calls to make a component by ProgID; null for none.
using ObjectFactoryFn = std::function<std::shared_ptr<IHostObject>(const std::u16string& progId)>;

// A fixed array (Dim a(3)) of the given upper bounds.
CVariant MakeFixedArray(const std::vector<std::int32_t>& upper);

// Storing a value as VBScript does: the old value goes first, then the new
// one is stored. No script code runs in between (a Class_Terminate waits
// for the end of the statement), but a caller still finds the place again
// before Overwrite, since freeing the old value may free other objects.
inline void Release(CVariant& place) {
    CVariant old = std::move(place);
}
inline void Overwrite(CVariant& place, CVariant&& value) {
    CVariant written = std::move(place); // what a Class_Terminate left there goes afterwards
    place = std::move(value);
}
// Both steps, for a place that stays where it is. A value that holds no
// object (neither an object nor an array) is simply replaced.
inline void Store(CVariant& place, CVariant&& value) {
    if (place.IsObject() || place.IsArray()) {
        Release(place);
        Overwrite(place, std::move(value));
    } else {
        place = std::move(value);
    }
}

class CInterpreter {
  public:
    // Deep enough for any script of this editor; shallow enough to stay inside
    // the thread's stack.
    static constexpr std::size_t kMaxCallDepth = 400;

    CInterpreter();
    ~CInterpreter();
    CInterpreter(const CInterpreter&) = delete;
    CInterpreter& operator=(const CInterpreter&) = delete;

    void SetMessageBox(MessageBoxFn fn) { messageBox_ = std::move(fn); }
    void SetInputBox(InputBoxFn fn) { inputBox_ = std::move(fn); }
    // What CreateObject asks for a component by ProgID; null for none.
    void SetObjectFactory(ObjectFactoryFn fn) { objectFactory_ = std::move(fn); }
    // The new object, or error 429 when there is no such component.
    CVariant CreateObject(const std::u16string& progId);
    void SetInterruptFlag(const std::atomic<bool>* flag) { interrupt_ = flag; }
    // Stops a run, as an interrupt does, after this many statements and loop
    // turns; 0 is no limit. For callers without a thread to interrupt from.
    void SetStepLimit(std::uint64_t steps) { stepLimit_ = steps, steps_ = 0; }
    // A host object under a name; with `globalMembers` its members answer bare names too.
    void AddNamedItem(const std::u16string& name, std::shared_ptr<IHostObject> object,
                      bool globalMembers);
    void AddConstant(const std::u16string& name, const CVariant& value);
    void ClearNamedItems() { items_.clear(); }

    // Makes the program's procedures known and runs its top-level code.
    // Throws the CVbError that stopped it.
    void Run(std::unique_ptr<CProgram> program);
    // Calls a procedure by name, if the script has one (event handlers).
    bool HasProcedure(const std::u16string& name) const;
    CVariant CallProcedure(const std::u16string& name, const std::vector<CVariant>& args);
    // Drops every variable, procedure and program (the engine is closed).
    void Reset();

    // A variable of the script's top level, for hosts and tests that read results.
    bool GlobalValue(const std::u16string& name, CVariant& value) const;

    CErrObject& Err() { return *err_; }

    // Eval, Execute and ExecuteGlobal: text compiled and run where the call
    // stands (Execute: the caller's scope; ExecuteGlobal: the script's).
    CVariant EvalText(const std::u16string& text);
    void ExecuteText(const std::u16string& text, bool global);
    // GetRef: an object that calls the script's procedure.
    CVariant ProcedureRef(const std::u16string& name);

    // Members of script objects, for the objects themselves (no ByRef).
    bool ObjectGet(CClassObject& object, const std::u16string& name,
                   const std::vector<CVariant>& args, CVariant& result);
    bool ObjectSet(CClassObject& object, const std::u16string& name,
                   const std::vector<CVariant>& args, const CVariant& value, bool isSet);
    void RunTerminate(const std::shared_ptr<CClassObject>& object);
    // An object whose last reference went; its Class_Terminate runs at the
    // next point where no value is being stored (RunDueTerminates).
    void QueueTerminate(CClassObject* object) { dueTerminates_.push_back(object); }
    void RunDueTerminates() {
        if (!dueTerminates_.empty()) RunQueuedTerminates();
    }
    CVariant CallRef(const CProcedure& proc, const std::vector<CVariant>& args);
    int ShowMessageBox(const std::u16string& text, const std::u16string& title, int flags);
    // The host's answer; none (as Cancel) when the host asks nobody.
    std::optional<std::u16string> ShowInputBox(const InputBoxAsk& ask);
    // Rnd's generator, which Randomize reseeds.
    std::uint32_t& RandomSeed() { return seed_; }
    void CheckInterrupt();

  private:
    enum class Flow { Normal, ExitFor, ExitDo, ExitProc };
    struct Frame {
        std::vector<SlotPtr> own; // a procedure's own variables, in its `locals` order
        Scope locals;             // the others it makes as it runs
        const CProcedure* proc = nullptr;
        bool resumeNext = false;
        std::vector<CVariant> withs;      // the objects of the open With blocks
        std::shared_ptr<CClassObject> me; // the object of a running method
        std::uint64_t id = 0;             // a procedure call's own number, never reused
    };

    // Statements (Interpreter.cpp).
    Flow ExecBlock(const StmtList& list);
    Flow Exec(const CStmt& s);
    void ExecDim(const CStmt& s);
    void ExecReDim(const CStmt& s);
    void ExecAssign(const CStmt& s);
    void ExecErase(const CStmt& s);
    Flow ExecFor(const CStmt& s);
    Flow ExecForEach(const CStmt& s);
    Flow ExecForEachObject(const CStmt& s, IHostObject& collection);
    Flow ExecDo(const CStmt& s);
    Flow ExecSelect(const CStmt& s);
    Flow ExecWith(const CStmt& s);
    CVariant Invoke(const CProcedure& proc, std::vector<SlotPtr> args,
                    std::shared_ptr<CClassObject> me = nullptr);
    void PopFrame();
    bool CallScriptObject(const std::shared_ptr<IHostObject>& object, const CExpr& target,
                          const std::vector<ExprPtr>& args, CVariant& result);
    std::vector<SlotPtr> BindArgs(const CProcedure& proc, const std::vector<ExprPtr>& args);
    void Register(const CProgram& program);
    CVariant NewObject(const CExpr& e);
    // The member of `me` that a bare name inside a method means, if any.
    const CProcedure* OwnMember(const std::u16string& name, bool forAssign, bool isSet) const;
    bool Accessible(const CClassDef& def, bool isPublic) const;
    const CProcedure* ObjectMember(const CClassDef& def, const std::u16string& name) const;
    void ReleaseObjects();
    void RunQueuedTerminates();

    // Expressions and names (InterpreterNames.cpp).
    CVariant Eval(const CExpr& e);
    CVariant ReadName(const CExpr& e);
    // Where a literal's or a variable's value stands, read without a copy; null for other expressions.
    const CVariant* Operand(const CExpr& e);
    CVariant CallNamed(const CExpr& target, const std::vector<ExprPtr>& args);
    CVariant CallMember(const CExpr& target, const std::vector<ExprPtr>& args);
    std::vector<CVariant> EvalArgs(const std::vector<ExprPtr>& args);
    std::shared_ptr<IHostObject> EvalObject(const CExpr& e);
    CVariant& Element(const CVariant& array, const std::vector<ExprPtr>& args);
    SlotPtr Lookup(const std::u16string& name);
    CSlot* LookupSlot(const std::u16string& name);
    // The variable a Name means where the script stands, as Lookup finds
    // it, remembered on the node until the names in sight change.
    CSlot* FindSlot(const CExpr& name);
    std::uint64_t ScopeKey() const {
        return !frames_.empty() && frames_.back().proc ? frames_.back().id : 0;
    }
    // Every variable made or replaced where a remembered name could see it.
    void NamesChanged() { ++namesEpoch_; }
    bool AppendToSelf(const CStmt& s, CVariant& value);
    SlotPtr LookupOrCreate(const std::u16string& name);
    // The current scope's entry for a name (made empty when there is none).
    SlotPtr& ScopeEntry(const std::u16string& name);
    bool Condition(const CExpr& e);
    bool AssignGlobalMember(const std::u16string& name, const CVariant& value);
    const CProcedure* FindProcedure(const std::u16string& name) const;
    std::shared_ptr<IHostObject> FindNamedItem(const std::u16string& name) const;

    struct Item {
        std::shared_ptr<IHostObject> object;
        bool globalMembers = false;
    };

    std::vector<std::unique_ptr<CProgram>> programs_;
    std::unordered_map<std::u16string, const CProcedure*> procedures_;
    std::unordered_map<std::u16string, const CClassDef*> classes_;
    // Every script object made, so that closing the engine can break cycles.
    std::vector<std::weak_ptr<CClassObject>> objects_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    std::deque<CClassObject*> dueTerminates_;
    bool runningTerminates_ = false;
    std::unordered_map<std::u16string, CVariant> constants_;
    std::vector<std::pair<std::u16string, Item>> items_;
    Scope globals_;
    std::deque<Frame> frames_; // a deque: pushing a frame keeps references to the others
    std::shared_ptr<CErrObject> err_;
    MessageBoxFn messageBox_;
    InputBoxFn inputBox_;
    ObjectFactoryFn objectFactory_;
    const std::atomic<bool>* interrupt_ = nullptr;
    std::uint32_t seed_ = 327680; // Rnd's documented starting seed
    bool optionExplicit_ = false;
    std::uint64_t stepLimit_ = 0, steps_ = 0;
    std::uint64_t calls_ = 0;      // numbers procedure frames
    std::uint64_t namesEpoch_ = 1; // 0 is never current: a fresh node has found nothing
};

} // namespace vbs
