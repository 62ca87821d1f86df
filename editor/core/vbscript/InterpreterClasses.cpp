// Script classes and code compiled while the script runs: New, the members
// of script objects, Class_Initialize and Class_Terminate; Eval, Execute,
// ExecuteGlobal and GetRef.
#include <algorithm>

#include "Builtins.h"
#include "Convert.h"
#include "Interpreter.h"
#include "Parser.h"
#include "RegExp.h"
#include "Utf.h"
#include "VbError.h"

namespace vbs {

namespace {

// What GetRef gives: calling it (with or without arguments) calls the procedure.
class CProcedureRef : public IHostObject {
  public:
    CProcedureRef(CInterpreter& interp, const CProcedure& proc, std::weak_ptr<void> alive)
        : interp_(&interp), proc_(&proc), alive_(std::move(alive)) {}
    bool GetProperty(const std::u16string& name, CVariant& value) override {
        return CallMethod(name, {}, value);
    }
    bool SetProperty(const std::u16string&, const CVariant&) override { return false; }
    bool CallMethod(const std::u16string& name, const std::vector<CVariant>& args,
                    CVariant& result) override {
        if (!name.empty() || alive_.expired()) return false;
        result = interp_->CallRef(*proc_, args);
        return true;
    }

  private:
    CInterpreter* interp_;
    const CProcedure* proc_;
    std::weak_ptr<void> alive_;
};

// A syntax error in text compiled at run time is an ordinary run-time
// error of the statement that asked for it.
CVbError AsRuntime(CVbError e) {
    e.syntax = false;
    e.line = 0;
    e.column = 0;
    e.source = kRuntimeSource;
    return e;
}

} // namespace

void CInterpreter::Register(const CProgram& program) {
    for (const auto& proc : program.procedures)
        procedures_[proc->name] = proc.get();
    for (const auto& c : program.classes)
        classes_[c->name] = c.get();
    optionExplicit_ = optionExplicit_ || program.optionExplicit;
}

CVariant CInterpreter::NewObject(const CExpr& e) {
    if (e.name == u"regexp") return CVariant::Obj(MakeRegExp());
    const auto it = classes_.find(e.name);
    if (it == classes_.end())
        throw CVbError::Runtime(err::kClassNotDefined,
                                ErrorDescription(err::kClassNotDefined) + u": '" + e.text + u"'");
    const CClassDef& def = *it->second;
    auto object = CClassObject::Create(def, *this, alive_);
    for (const CField& f : def.fields) {
        if (!f.hasBounds) continue;
        std::vector<std::int32_t> upper;
        for (const ExprPtr& b : f.bounds)
            upper.push_back(ToLong(Eval(*b)));
        object->Field(f.name)->value = MakeFixedArray(upper);
    }
    // Dropping the list now and then keeps it as long as the live objects.
    if (objects_.size() >= 64 && objects_.size() == objects_.capacity()) {
        std::vector<std::weak_ptr<CClassObject>> live;
        for (auto& w : objects_)
            if (!w.expired()) live.push_back(std::move(w));
        objects_ = std::move(live);
    }
    objects_.push_back(object);
    if (const CProcedure* init = def.Method(u"class_initialize")) Invoke(*init, {}, object);
    return CVariant::Obj(object);
}

void CInterpreter::RunTerminate(const std::shared_ptr<CClassObject>& object) {
    const CProcedure* term = object->Def().Method(u"class_terminate");
    if (!term || frames_.size() >= kMaxCallDepth) return;
    Invoke(*term, {}, object);
}

// Runs the Class_Terminate of each object queued, in the order the objects
// went; those that go while one runs come next, before older ones, so a
// whole tree of objects ends depth first as in VBScript.
void CInterpreter::RunQueuedTerminates() {
    if (runningTerminates_) return; // the loop below takes what is added meanwhile
    runningTerminates_ = true;
    while (!dueTerminates_.empty()) {
        CClassObject* object = dueTerminates_.front();
        dueTerminates_.pop_front();
        const std::size_t before = dueTerminates_.size();
        CClassObject::RunTerminate(object, *this);
        // Move what this one let go in front of the older entries.
        std::rotate(dueTerminates_.begin(),
                    dueTerminates_.begin() + static_cast<std::ptrdiff_t>(before),
                    dueTerminates_.end());
    }
    runningTerminates_ = false;
}

// Empties the fields of every object still alive. Freeing one may free
// others (running their Class_Terminate) and make more: go round a few times.
void CInterpreter::ReleaseObjects() {
    // Objects still alive (in cycles, or held by one another) end now, each
    // Class_Terminate seeing its fields as they are.
    if (alive_) {
        const auto objects = objects_;
        for (const auto& w : objects) {
            auto object = w.lock();
            if (!object || !object->BeginTerminate()) continue;
            try {
                RunTerminate(object);
            } catch (...) {
                // An error in Class_Terminate ends only the handler.
            }
        }
    }
    for (int round = 0; round < 8 && !objects_.empty(); ++round) {
        auto objects = std::move(objects_);
        objects_.clear();
        for (auto& w : objects)
            if (auto object = w.lock()) object->ClearFields();
        NamesChanged(); // the fields' slots are gone
    }
    objects_.clear();
}

bool CInterpreter::Accessible(const CClassDef& def, bool isPublic) const {
    return isPublic || (!frames_.empty() && frames_.back().me && &frames_.back().me->Def() == &def);
}

const CProcedure* CInterpreter::ObjectMember(const CClassDef& def,
                                             const std::u16string& name) const {
    const std::u16string& key = name.empty() ? def.defaultMember : name;
    if (key.empty()) return nullptr;
    const CProcedure* p = def.Getter(key);
    if (!p) p = def.Method(key);
    return p && Accessible(def, p->isPublic) ? p : nullptr;
}

const CProcedure* CInterpreter::OwnMember(const std::u16string& name, bool forAssign,
                                          bool isSet) const {
    if (frames_.empty() || !frames_.back().me) return nullptr;
    const CClassDef& def = frames_.back().me->Def();
    if (!forAssign) {
        const CProcedure* p = def.Getter(name);
        return p ? p : def.Method(name);
    }
    const CProcedure* p = isSet ? def.Setter(name) : def.Letter(name);
    return p ? p : (isSet ? def.Letter(name) : def.Setter(name));
}

bool CInterpreter::ObjectGet(CClassObject& object, const std::u16string& name,
                             const std::vector<CVariant>& args, CVariant& result) {
    const CClassDef& def = object.Def();
    const std::u16string key = name.empty() ? def.defaultMember : AsciiLower(name);
    if (key.empty()) return false;
    if (const CField* f = def.Field(key); f && Accessible(def, f->isPublic)) {
        const CVariant value = object.Field(key)->value;
        if (args.empty()) {
            result = value;
        } else if (value.IsArray()) {
            std::vector<std::int32_t> index;
            for (const CVariant& a : args)
                index.push_back(ToLong(a));
            const std::int64_t at = value.ArrValue()->Offset(index);
            if (at < 0) throw CVbError::Runtime(err::kSubscript);
            result = value.ArrValue()->items[static_cast<std::size_t>(at)];
        } else if (value.IsObject() && value.ObjValue()) {
            if (!value.ObjValue()->CallMethod(u"", args, result))
                throw CVbError::Runtime(err::kNoMember);
        } else {
            throw CVbError::Runtime(err::kTypeMismatch);
        }
        return true;
    }
    const CProcedure* p = ObjectMember(def, key);
    if (!p) return false;
    if (args.size() != p->params.size()) throw CVbError::Runtime(err::kWrongArgCount);
    std::vector<SlotPtr> slots;
    for (const CVariant& a : args)
        slots.push_back(std::make_shared<CSlot>(CSlot{a.Copy(), false}));
    result = Invoke(*p, std::move(slots), object.shared_from_this());
    return true;
}

bool CInterpreter::ObjectSet(CClassObject& object, const std::u16string& name,
                             const std::vector<CVariant>& args, const CVariant& value, bool isSet) {
    const CClassDef& def = object.Def();
    const std::u16string key = name.empty() ? def.defaultMember : AsciiLower(name);
    if (key.empty()) return false;
    if (const CField* f = def.Field(key); f && Accessible(def, f->isPublic)) {
        SlotPtr slot = object.Field(key);
        if (args.empty()) {
            Store(slot->value, CVariant(value));
            return true;
        }
        if (!slot->value.IsArray()) throw CVbError::Runtime(err::kTypeMismatch);
        std::vector<std::int32_t> index;
        for (const CVariant& a : args)
            index.push_back(ToLong(a));
        const std::shared_ptr<CArray> array = slot->value.ArrValue();
        const std::int64_t at = array->Offset(index);
        if (at < 0) throw CVbError::Runtime(err::kSubscript);
        Release(array->items[static_cast<std::size_t>(at)]);
        if (array->Offset(index) != at || static_cast<std::size_t>(at) >= array->items.size())
            throw CVbError::Runtime(err::kSubscript);
        Overwrite(array->items[static_cast<std::size_t>(at)], CVariant(value));
        return true;
    }
    const CProcedure* p = isSet ? def.Setter(key) : def.Letter(key);
    if (!p || !Accessible(def, p->isPublic)) return false;
    if (args.size() + 1 != p->params.size()) throw CVbError::Runtime(err::kWrongArgCount);
    std::vector<SlotPtr> slots;
    for (const CVariant& a : args)
        slots.push_back(std::make_shared<CSlot>(CSlot{a.Copy(), false}));
    slots.push_back(std::make_shared<CSlot>(CSlot{value, false}));
    Invoke(*p, std::move(slots), object.shared_from_this());
    return true;
}

CVariant CInterpreter::EvalText(const std::u16string& text) {
    std::unique_ptr<CProgram> holder;
    ExprPtr e;
    try {
        e = CParser::ParseExpressionText(text, holder);
    } catch (CVbError& error) {
        throw AsRuntime(error);
    }
    return Eval(*e);
}

void CInterpreter::ExecuteText(const std::u16string& text, bool global) {
    std::unique_ptr<CProgram> program;
    try {
        program = CParser::Parse(text);
    } catch (CVbError& error) {
        throw AsRuntime(error);
    }
    Register(*program);
    programs_.push_back(std::move(program));
    const CProgram& p = *programs_.back();
    const bool inProcedure = !frames_.empty() && frames_.back().proc;
    if (global && inProcedure) {
        for (const std::u16string& name : p.declared)
            if (!globals_.count(name)) globals_[name] = std::make_shared<CSlot>();
        NamesChanged();
        frames_.emplace_back();
        try {
            ExecBlock(p.body);
        } catch (...) {
            PopFrame();
            throw;
        }
        PopFrame();
        return;
    }
    for (const std::u16string& name : p.declared)
        if (SlotPtr& slot = ScopeEntry(name); !slot) slot = std::make_shared<CSlot>();
    NamesChanged();
    ExecBlock(p.body);
}

CVariant CInterpreter::ProcedureRef(const std::u16string& name) {
    const CProcedure* proc = FindProcedure(AsciiLower(name));
    if (!proc) throw CVbError::Runtime(err::kInvalidCall);
    return CVariant::Obj(std::make_shared<CProcedureRef>(*this, *proc, alive_));
}

CVariant CInterpreter::CallRef(const CProcedure& proc, const std::vector<CVariant>& args) {
    std::vector<SlotPtr> slots;
    for (const CVariant& a : args)
        slots.push_back(std::make_shared<CSlot>(CSlot{a.Copy(), false}));
    return Invoke(proc, std::move(slots));
}

} // namespace vbs
