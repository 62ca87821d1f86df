#include "Interpreter.h"

#include "Builtins.h"
#include "Collection.h"
#include "Convert.h"
#include "RegExp.h"
#include "Utf.h"
#include "VbError.h"

namespace vbs {

namespace {

// Arrays beyond this many elements fail with "Out of memory".
constexpr std::int64_t kMaxElements = 1 << 21;

} // namespace

CInterpreter::CInterpreter() : err_(std::make_shared<CErrObject>()) {}

CInterpreter::~CInterpreter() {
    // Objects that outlive the engine (held by a host) must not call back;
    // cycles among the script's objects are broken so that nothing leaks.
    alive_.reset();
    ReleaseObjects();
    for (CClassObject* object : dueTerminates_)
        CClassObject::Discard(object);
}

void CInterpreter::AddNamedItem(const std::u16string& name, std::shared_ptr<IHostObject> object,
                                bool globalMembers) {
    items_.push_back({AsciiLower(name), Item{std::move(object), globalMembers}});
}

void CInterpreter::AddConstant(const std::u16string& name, const CVariant& value) {
    constants_[AsciiLower(name)] = value;
}

void CInterpreter::Reset() {
    // The script's objects go first, while their classes still exist, each
    // Class_Terminate running as VBScript runs it when the script ends.
    {
        std::vector<CVariant> values;
        for (auto& [name, slot] : globals_)
            values.push_back(std::move(slot->value)), slot->value = CVariant();
        while (!frames_.empty())
            PopFrame();
    }
    RunDueTerminates();
    ReleaseObjects();
    RunDueTerminates();
    // Objects and procedure references a host still holds stop calling back.
    alive_ = std::make_shared<int>(0);
    globals_.clear();
    NamesChanged();
    programs_.clear();
    procedures_.clear();
    classes_.clear();
    err_->Clear();
    optionExplicit_ = false;
}

void CInterpreter::CheckInterrupt() {
    if (interrupt_ && interrupt_->load(std::memory_order_relaxed)) throw CVbError::Stopped();
    if (stepLimit_ && ++steps_ > stepLimit_) throw CVbError::Stopped();
}

int CInterpreter::ShowMessageBox(const std::u16string& text, const std::u16string& title,
                                 int flags) {
    return messageBox_ ? messageBox_(text, title, flags) : 1;
}

std::optional<std::u16string> CInterpreter::ShowInputBox(const InputBoxAsk& ask) {
    return inputBox_ ? inputBox_(ask) : std::nullopt;
}

CVariant CInterpreter::CreateObject(const std::u16string& progId) {
    // The language's own regular expressions, as older scripts make them.
    if (AsciiLower(progId) == u"vbscript.regexp") return CVariant::Obj(MakeRegExp());
    std::shared_ptr<IHostObject> object = objectFactory_ ? objectFactory_(progId) : nullptr;
    if (!object)
        throw CVbError::Runtime(429, u"ActiveX component can't create object: '" + progId + u"'");
    return CVariant::Obj(std::move(object));
}

void CInterpreter::Run(std::unique_ptr<CProgram> program) {
    Register(*program);
    programs_.push_back(std::move(program));
    const CProgram& p = *programs_.back();
    for (const std::u16string& name : p.declared)
        if (!globals_.count(name)) globals_[name] = std::make_shared<CSlot>();
    NamesChanged();
    frames_.emplace_back();
    try {
        ExecBlock(p.body);
    } catch (...) {
        PopFrame();
        RunDueTerminates();
        throw;
    }
    PopFrame();
    RunDueTerminates();
}

void CInterpreter::PopFrame() {
    // The frame's variables go while it is still on the stack: a
    // Class_Terminate they start pushes its own frame above this one
    // (references into the deque stay valid) and never looks below.
    Frame& top = frames_.back();
    top.own.clear();
    top.locals.clear();
    top.withs.clear();
    top.me.reset();
    frames_.pop_back();
}

bool CInterpreter::GlobalValue(const std::u16string& name, CVariant& value) const {
    const auto it = globals_.find(AsciiLower(name));
    if (it == globals_.end()) return false;
    value = it->second->value;
    return true;
}

bool CInterpreter::HasProcedure(const std::u16string& name) const {
    return FindProcedure(AsciiLower(name)) != nullptr;
}

const CProcedure* CInterpreter::FindProcedure(const std::u16string& name) const {
    const auto it = procedures_.find(name);
    return it == procedures_.end() ? nullptr : it->second;
}

CVariant CInterpreter::CallProcedure(const std::u16string& name,
                                     const std::vector<CVariant>& args) {
    const CProcedure* proc = FindProcedure(AsciiLower(name));
    if (!proc) throw CVbError::Runtime(err::kUndefinedProc);
    std::vector<SlotPtr> slots;
    for (const CVariant& a : args)
        slots.push_back(std::make_shared<CSlot>(CSlot{a.Copy(), false}));
    CVariant result = Invoke(*proc, std::move(slots));
    RunDueTerminates();
    return result;
}

CVariant CInterpreter::Invoke(const CProcedure& proc, std::vector<SlotPtr> args,
                              std::shared_ptr<CClassObject> me) {
    CheckInterrupt();
    if (args.size() != proc.params.size()) throw CVbError::Runtime(err::kWrongArgCount);
    if (frames_.size() >= kMaxCallDepth) throw CVbError::Runtime(err::kOutOfStack);
    Frame frame;
    frame.proc = &proc;
    frame.me = std::move(me);
    frame.id = ++calls_;
    // The parameters, the result, then the declared names: NumberLocals' order.
    frame.own.resize(proc.locals.size());
    for (std::size_t i = 0; i < args.size(); ++i)
        frame.own[i] = std::move(args[i]);
    SlotPtr result;
    if (proc.isFunction) {
        result = std::make_shared<CSlot>();
        SlotPtr& place = frame.own[static_cast<std::size_t>(proc.localIndex.at(proc.name))];
        if (!place) place = result;
    }
    for (SlotPtr& place : frame.own)
        if (!place) place = std::make_shared<CSlot>();
    frames_.push_back(std::move(frame));
    try {
        ExecBlock(proc.body);
    } catch (...) {
        PopFrame();
        throw;
    }
    PopFrame();
    return result ? result->value : CVariant();
}

// Runs statements one after the other. A run-time error under On Error
// Resume Next is recorded in Err and the next statement runs; otherwise it
// leaves with the line of the statement where it happened.
CInterpreter::Flow CInterpreter::ExecBlock(const StmtList& list) {
    for (const StmtPtr& s : list) {
        Flow flow = Flow::Normal;
        try {
            CheckInterrupt();
            flow = Exec(*s);
            RunDueTerminates();
        } catch (CVbError& e) {
            RunDueTerminates();
            if (e.line == 0) e.line = s->line;
            // An interrupt is the host stopping the script: no handler may swallow it.
            if (e.stopped || frames_.empty() || !frames_.back().resumeNext) throw;
            err_->Record(e);
            continue;
        }
        if (flow != Flow::Normal) return flow;
    }
    return Flow::Normal;
}

CInterpreter::Flow CInterpreter::Exec(const CStmt& s) {
    switch (s.kind) {
    case StmtKind::Dim:
        ExecDim(s);
        return Flow::Normal;
    case StmtKind::ReDim:
        ExecReDim(s);
        return Flow::Normal;
    case StmtKind::Const:
        for (std::size_t i = 0; i < s.names.size(); ++i) {
            auto slot = std::make_shared<CSlot>(CSlot{ValueOf(Eval(*s.values[i])), true});
            ScopeEntry(s.names[i]) = slot;
            NamesChanged();
        }
        return Flow::Normal;
    case StmtKind::Assign:
        ExecAssign(s);
        return Flow::Normal;
    case StmtKind::Call:
        if (s.target->kind == ExprKind::Name && s.args.empty()) {
            // "f" or "f()" alone, f holding an object (GetRef): a call of its default.
            const CSlot* slot = FindSlot(*s.target);
            if (slot && slot->value.IsObject() && slot->value.ObjValue()) {
                const auto object = slot->value.ObjValue();
                CVariant r;
                if (!object->CallMethod(u"", {}, r)) throw CVbError::Runtime(err::kNoMember);
                return Flow::Normal;
            }
        }
        if (s.target->kind == ExprKind::Member)
            CallMember(*s.target, s.args);
        else
            CallNamed(*s.target, s.args);
        return Flow::Normal;
    case StmtKind::If:
        for (std::size_t i = 0; i < s.conds.size(); ++i)
            if (Condition(*s.conds[i])) return ExecBlock(s.bodies[i]);
        return ExecBlock(s.elseBody);
    case StmtKind::For:
        return ExecFor(s);
    case StmtKind::ForEach:
        return ExecForEach(s);
    case StmtKind::Do:
        return ExecDo(s);
    case StmtKind::Select:
        return ExecSelect(s);
    case StmtKind::Exit:
        if (s.exitWhat == ExitWhat::For) return Flow::ExitFor;
        if (s.exitWhat == ExitWhat::Do) return Flow::ExitDo;
        err_->Clear(); // Exit Sub, Function and Property clear Err, as in VBScript
        return Flow::ExitProc;
    case StmtKind::OnError:
        if (!frames_.empty()) frames_.back().resumeNext = s.resumeNext;
        err_->Clear();
        return Flow::Normal;
    case StmtKind::Erase:
        ExecErase(s);
        return Flow::Normal;
    case StmtKind::OptionExplicit:
        return Flow::Normal;
    case StmtKind::With:
        return ExecWith(s);
    }
    return Flow::Normal;
}

namespace {

std::shared_ptr<CArray> MakeArray(const std::vector<std::int32_t>& upper) {
    std::int64_t count = 1;
    for (std::int32_t u : upper) {
        if (u < -1) throw CVbError::Runtime(err::kSubscript);
        count *= static_cast<std::int64_t>(u) + 1;
        if (count > kMaxElements) throw CVbError::Runtime(err::kOutOfMemory);
    }
    auto a = std::make_shared<CArray>();
    a->upper = upper;
    a->items.resize(static_cast<std::size_t>(count));
    return a;
}

} // namespace

CVariant MakeFixedArray(const std::vector<std::int32_t>& upper) {
    auto array = MakeArray(upper);
    array->fixed = !upper.empty();
    return CVariant::Arr(array);
}

void CInterpreter::ExecDim(const CStmt& s) {
    for (std::size_t i = 0; i < s.names.size(); ++i) {
        SlotPtr& slot = ScopeEntry(s.names[i]);
        if (!slot) slot = std::make_shared<CSlot>(), NamesChanged();
        if (!s.hasBounds[i]) continue;
        std::vector<std::int32_t> upper;
        for (const ExprPtr& b : s.bounds[i])
            upper.push_back(ToLong(Eval(*b)));
        auto array = MakeArray(upper);
        array->fixed = !upper.empty();
        slot->value = CVariant::Arr(array);
    }
}

void CInterpreter::ExecReDim(const CStmt& s) {
    for (std::size_t i = 0; i < s.names.size(); ++i) {
        SlotPtr slot = LookupOrCreate(s.names[i]);
        if (slot->isConst) throw CVbError::Runtime(err::kIllegalAssignment);
        const CVariant old = slot->value;
        if (old.IsArray() && old.ArrValue()->fixed) throw CVbError::Runtime(err::kArrayFixed);
        std::vector<std::int32_t> upper;
        for (const ExprPtr& b : s.bounds[i])
            upper.push_back(ToLong(Eval(*b)));
        auto array = MakeArray(upper);
        if (s.preserve && old.IsArray() && !old.ArrValue()->upper.empty()) {
            const CArray& from = *old.ArrValue();
            if (from.upper.size() != upper.size()) throw CVbError::Runtime(err::kSubscript);
            // Walk every index of the old array and keep those the new one has.
            std::vector<std::int32_t> index(upper.size(), 0);
            for (std::size_t k = 0; k < from.items.size(); ++k) {
                const std::int64_t to = array->Offset(index);
                if (to >= 0) array->items[static_cast<std::size_t>(to)] = from.items[k];
                for (std::size_t d = 0; d < index.size(); ++d) {
                    if (++index[d] <= from.upper[d]) break;
                    index[d] = 0;
                }
            }
        }
        slot->value = CVariant::Arr(array);
    }
}

// s = s & x, the commonest way to build a text: when the variable still
// holds its text after x is evaluated and nothing else shares that text,
// x's text is appended where it stands instead of the whole text being
// copied. True when done; otherwise `value` holds the joined text (or, when
// the variable held no text, whatever the right side is) to be stored as
// any assignment stores.
bool CInterpreter::AppendToSelf(const CStmt& s, CVariant& value) {
    const CExpr& t = *s.target;
    const CExpr& join = *s.value;
    CSlot* slot = FindSlot(t);
    if (!slot || !slot->value.IsString()) {
        value = Eval(join);
        return false;
    }
    CVariant left = slot->value; // what the left side reads: the text as it is now
    const CVariant right = ValueOf(Eval(*join.rhs));
    if (right.IsArray()) throw CVbError::Runtime(err::kTypeMismatch);
    const std::u16string tail = right.IsNull() ? std::u16string() : ToText(right);
    if (left.StrValue().size() + tail.size() > kMaxStringLength)
        throw CVbError::Runtime(err::kOutOfMemory);
    slot = FindSlot(t); // x may have run code that changed the variables
    if (slot && !slot->isConst && slot->value.IsString() &&
        slot->value.TextIdentity() == left.TextIdentity()) {
        left = CVariant(); // now the variable's reference may be the only one
        if (std::u16string* text = slot->value.UniqueText()) {
            text->append(tail);
            return true;
        }
        left = slot->value; // another value shares the text: it stays as it is
    }
    std::u16string joined;
    joined.reserve(left.StrValue().size() + tail.size());
    joined.append(left.StrValue()).append(tail);
    value = CVariant::Str(std::move(joined));
    return false;
}

void CInterpreter::ExecAssign(const CStmt& s) {
    CVariant value;
    const CExpr& t = *s.target;
    const CExpr& v = *s.value;
    const bool selfAppend = !s.isSet && t.kind == ExprKind::Name && v.kind == ExprKind::Binary &&
                            v.op == BinOp::Concat && v.base->kind == ExprKind::Name &&
                            v.base->name == t.name;
    if (selfAppend) {
        if (AppendToSelf(s, value)) return;
    } else {
        value = Eval(v);
    }
    if (s.isSet) {
        if (!value.IsObject()) throw CVbError::Runtime(err::kObjectRequired);
    } else {
        // An object stands for its default value; an array is copied.
        if (value.IsObject()) value = ValueOf(value);
        if (value.IsArray()) value = value.Copy();
    }
    if (t.kind == ExprKind::Name) {
        CSlot* slot = FindSlot(t);
        if (!slot) {
            // Inside a class a bare name may be the object's own property.
            if (const CProcedure* p = OwnMember(t.name, true, s.isSet)) {
                std::vector<SlotPtr> args{std::make_shared<CSlot>(CSlot{value, false})};
                Invoke(*p, std::move(args), frames_.back().me);
                return;
            }
            // A name the script never declared may be a member of an item whose
            // members are global: "Path = x" sets Application.Path.
            if (AssignGlobalMember(t.text, value)) return;
            slot = LookupOrCreate(t.name).get(); // the scope holds it
        }
        if (slot->isConst) throw CVbError::Runtime(err::kIllegalAssignment);
        Store(slot->value, std::move(value));
        return;
    }
    if (t.kind == ExprKind::Member) {
        auto object = EvalObject(*t.base);
        if (auto* own = dynamic_cast<CClassObject*>(object.get())) {
            if (!ObjectSet(*own, t.text, {}, value, s.isSet))
                throw CVbError::Runtime(err::kNoMember);
            return;
        }
        if (!object->SetProperty(t.text, value)) throw CVbError::Runtime(err::kNoMember);
        return;
    }
    // o.Item(k) = v: a property with arguments (of a script object, or of a
    // host object), or an element of an array field.
    if (t.base->kind == ExprKind::Member) {
        auto object = EvalObject(*t.base->base);
        const std::vector<CVariant> args = EvalArgs(t.args);
        auto* own = dynamic_cast<CClassObject*>(object.get());
        const bool done = own ? ObjectSet(*own, t.base->text, args, value, s.isSet)
                              : object->SetIndexedProperty(t.base->text, args, value);
        if (!done) throw CVbError::Runtime(err::kNoMember);
        return;
    }
    // An element: a(i) = v.
    if (t.base->kind != ExprKind::Name) throw CVbError::Runtime(err::kNoMember);
    CSlot* found = FindSlot(*t.base);
    // Held: the indices may run code that replaces the variable.
    const SlotPtr slot = found ? found->shared_from_this() : nullptr;
    // The default member of an object: d(k) = v.
    if (slot && slot->value.IsObject() && slot->value.ObjValue()) {
        if (!slot->value.ObjValue()->SetIndexedProperty(u"", EvalArgs(t.args), value))
            throw CVbError::Runtime(err::kNoMember);
        return;
    }
    if (!slot || !slot->value.IsArray())
        throw CVbError::Runtime(err::kTypeMismatch, u"Type mismatch: '" + t.base->text + u"'");
    std::vector<std::int32_t> index;
    for (const ExprPtr& a : t.args) {
        if (!a) throw CVbError::Runtime(err::kSubscript);
        index.push_back(ToLong(Eval(*a)));
    }
    // The indices may have run code that changed the variable.
    if (!slot->value.IsArray()) throw CVbError::Runtime(err::kTypeMismatch);
    CArray& array = *slot->value.ArrValue();
    const std::int64_t offset = array.Offset(index);
    if (offset < 0) throw CVbError::Runtime(err::kSubscript);
    CVariant& place = array.items[static_cast<std::size_t>(offset)];
    if (!place.IsObject() && !place.IsArray()) {
        place = std::move(value);
        return;
    }
    const std::shared_ptr<CArray> keep = slot->value.ArrValue();
    Release(place);
    // Erase in a Class_Terminate may have emptied the array meanwhile.
    if (keep->Offset(index) != offset || static_cast<std::size_t>(offset) >= keep->items.size())
        throw CVbError::Runtime(err::kSubscript);
    Overwrite(keep->items[static_cast<std::size_t>(offset)], std::move(value));
}

void CInterpreter::ExecErase(const CStmt& s) {
    for (const std::u16string& name : s.names) {
        SlotPtr slot = Lookup(name);
        if (!slot || !slot->value.IsArray()) throw CVbError::Runtime(err::kTypeMismatch);
        CArray& a = *slot->value.ArrValue();
        if (a.fixed) {
            for (CVariant& item : a.items)
                item = CVariant();
        } else {
            a.upper.clear();
            a.items.clear();
        }
    }
}

CInterpreter::Flow CInterpreter::ExecFor(const CStmt& s) {
    const CVariant from = ValueOf(Eval(*s.from));
    const CVariant to = ValueOf(Eval(*s.to));
    const CVariant step = s.step ? ValueOf(Eval(*s.step)) : CVariant::Int(1);
    const double limit = ToDouble(to), stride = ToDouble(step);
    SlotPtr slot = LookupOrCreate(s.names[0]);
    if (slot->isConst) throw CVbError::Runtime(err::kIllegalAssignment);
    ToDouble(from);
    slot->value = from;
    for (;;) {
        CheckInterrupt();
        const double current = ToDouble(slot->value);
        if (stride >= 0 ? current > limit : current < limit) break;
        const Flow flow = ExecBlock(s.body);
        if (flow == Flow::ExitFor) break;
        if (flow != Flow::Normal) return flow;
        CVariant next;
        if (!AddWhole(BinOp::Add, slot->value, step, next))
            next = ApplyBinary(BinOp::Add, slot->value, step);
        slot->value = std::move(next);
    }
    return Flow::Normal;
}

CInterpreter::Flow CInterpreter::ExecForEach(const CStmt& s) {
    const CVariant group = Eval(*s.value);
    // The engine's own lists (a RegExp's Matches) hand out their items;
    // other objects are walked through their enumerator.
    const auto* list =
        group.IsObject() ? dynamic_cast<const ICollectionObject*>(group.ObjValue().get()) : nullptr;
    if (!list && group.IsObject() && group.ObjValue())
        return ExecForEachObject(s, *group.ObjValue());
    if (!group.IsArray() && !list) throw CVbError::Runtime(err::kNotCollection);
    // A copy: the loop may change the array.
    const std::vector<CVariant> items = list ? list->Items() : group.ArrValue()->items;
    SlotPtr slot = LookupOrCreate(s.names[0]);
    for (const CVariant& item : items) {
        CheckInterrupt();
        slot->value = item.Copy();
        const Flow flow = ExecBlock(s.body);
        if (flow == Flow::ExitFor) break;
        if (flow != Flow::Normal) return flow;
    }
    return Flow::Normal;
}

// A host collection, walked element by element through its enumerator.
CInterpreter::Flow CInterpreter::ExecForEachObject(const CStmt& s, IHostObject& collection) {
    std::unique_ptr<IHostEnumerator> walk = collection.NewEnum();
    if (!walk) throw CVbError::Runtime(err::kNotCollection);
    SlotPtr slot = LookupOrCreate(s.names[0]);
    for (;;) {
        CheckInterrupt();
        CVariant item;
        if (!walk->Next(item)) break;
        slot->value = std::move(item);
        const Flow flow = ExecBlock(s.body);
        if (flow == Flow::ExitFor) break;
        if (flow != Flow::Normal) return flow;
    }
    return Flow::Normal;
}

CInterpreter::Flow CInterpreter::ExecDo(const CStmt& s) {
    for (;;) {
        CheckInterrupt();
        if (s.doTest == DoTest::WhileBefore && !Condition(*s.value)) break;
        if (s.doTest == DoTest::UntilBefore && Condition(*s.value)) break;
        const Flow flow = ExecBlock(s.body);
        if (flow == Flow::ExitDo) break;
        if (flow != Flow::Normal) return flow;
        if (s.doTest == DoTest::WhileAfter && !Condition(*s.value)) break;
        if (s.doTest == DoTest::UntilAfter && Condition(*s.value)) break;
    }
    return Flow::Normal;
}

CInterpreter::Flow CInterpreter::ExecWith(const CStmt& s) {
    const CVariant object = Eval(*s.value);
    if (!object.IsObject() || !object.ObjValue()) throw CVbError::Runtime(err::kObjectRequired);
    frames_.back().withs.push_back(object);
    const auto leave = [this] {
        CVariant done = std::move(frames_.back().withs.back());
        frames_.back().withs.pop_back();
    };
    try {
        const Flow flow = ExecBlock(s.body);
        leave();
        return flow;
    } catch (...) {
        leave();
        throw;
    }
}

CInterpreter::Flow CInterpreter::ExecSelect(const CStmt& s) {
    const CVariant test = ValueOf(Eval(*s.value));
    for (const CCase& c : s.cases) {
        for (const CCaseItem& item : c.items) {
            const CVariant v = Eval(*item.value);
            bool null = false, match = false;
            if (item.upper) {
                const CVariant hi = Eval(*item.upper);
                const bool geLow = Compare(test, v, null) >= 0 && !null;
                match = geLow && Compare(test, hi, null) <= 0 && !null;
            } else if (item.isComparison) {
                const CVariant r = ApplyBinary(item.op, test, v);
                match = !r.IsNull() && ToBool(r);
            } else {
                match = Compare(test, v, null) == 0 && !null;
            }
            if (match) return ExecBlock(c.body);
        }
    }
    return ExecBlock(s.elseBody);
}

} // namespace vbs
