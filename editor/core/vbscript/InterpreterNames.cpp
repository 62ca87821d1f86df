// Expressions, and what a name means: a variable of the procedure or of the
// script, a procedure, Err, a constant, a built-in function, a named item or
// a member of an item whose members are global, in that order.
#include "Builtins.h"
#include "Convert.h"
#include "Interpreter.h"
#include "Utf.h"
#include "VbError.h"

namespace vbs {

namespace {

bool IsNumberLiteral(const CExpr& e) {
    if (e.kind == ExprKind::Unary && !e.unaryNot) return IsNumberLiteral(*e.base);
    if (e.kind == ExprKind::Paren) return IsNumberLiteral(*e.base);
    return e.kind == ExprKind::Literal && e.value.IsNumberLike() && !e.value.IsEmpty() &&
           e.value.Kind() != VarKind::Date;
}

CVbError NamedError(int number, const std::u16string& name) {
    return CVbError::Runtime(number, ErrorDescription(number) + u": '" + name + u"'");
}

} // namespace

SlotPtr& CInterpreter::ScopeEntry(const std::u16string& name) {
    if (frames_.empty() || !frames_.back().proc) return globals_[name];
    Frame& f = frames_.back();
    const auto at = f.proc->localIndex.find(name);
    if (at != f.proc->localIndex.end()) return f.own[static_cast<std::size_t>(at->second)];
    return f.locals[name];
}

CSlot* CInterpreter::LookupSlot(const std::u16string& name) {
    if (!frames_.empty() && frames_.back().proc) {
        const Frame& f = frames_.back();
        const auto at = f.proc->localIndex.find(name);
        if (at != f.proc->localIndex.end()) return f.own[static_cast<std::size_t>(at->second)].get();
        const auto it = f.locals.find(name);
        if (it != f.locals.end()) return it->second.get();
        if (f.me)
            if (SlotPtr field = f.me->Field(name)) return field.get();
    }
    const auto it = globals_.find(name);
    return it == globals_.end() ? nullptr : it->second.get();
}

SlotPtr CInterpreter::Lookup(const std::u16string& name) {
    CSlot* slot = LookupSlot(name);
    return slot ? slot->shared_from_this() : nullptr;
}

// A name keeps meaning the same variable within one procedure call (or at
// the top level) until a variable is made or replaced somewhere, so the node
// remembers what it found. Frames are numbered afresh for every call, and a
// slot lives while its frame, object or the script's top level does.
CSlot* CInterpreter::FindSlot(const CExpr& e) {
    if (e.localOf && !frames_.empty() && frames_.back().proc == e.localOf)
        return frames_.back().own[static_cast<std::size_t>(e.local)].get();
    const std::uint64_t key = ScopeKey();
    if (e.slotEpoch == namesEpoch_ && e.slotScope == key) return e.slot;
    CSlot* slot = LookupSlot(e.name);
    if (slot) e.slot = slot, e.slotScope = key, e.slotEpoch = namesEpoch_;
    return slot;
}

SlotPtr CInterpreter::LookupOrCreate(const std::u16string& name) {
    if (SlotPtr slot = Lookup(name)) return slot;
    if (optionExplicit_) throw NamedError(err::kUndefinedVariable, name);
    SlotPtr& slot = ScopeEntry(name);
    slot = std::make_shared<CSlot>();
    NamesChanged();
    return slot;
}

std::shared_ptr<IHostObject> CInterpreter::FindNamedItem(const std::u16string& name) const {
    for (const auto& [itemName, item] : items_)
        if (itemName == name) return item.object;
    return nullptr;
}

bool CInterpreter::AssignGlobalMember(const std::u16string& name, const CVariant& value) {
    for (const auto& [itemName, item] : items_)
        if (item.globalMembers && item.object->SetProperty(name, value)) return true;
    return false;
}

bool CInterpreter::Condition(const CExpr& e) {
    const CVariant v = ValueOf(Eval(e));
    return !v.IsNull() && ToBool(v); // If Null takes the Else branch
}

CVariant CInterpreter::Eval(const CExpr& e) {
    switch (e.kind) {
    case ExprKind::Literal:
        return e.value;
    case ExprKind::Nothing:
        return CVariant::Obj(nullptr);
    case ExprKind::Me:
        if (frames_.empty() || !frames_.back().me) throw CVbError::Runtime(err::kObjectRequired);
        return CVariant::Obj(frames_.back().me);
    case ExprKind::New:
        return NewObject(e);
    case ExprKind::With: {
        const auto& withs = frames_.back().withs;
        const auto depth = static_cast<std::size_t>(e.value.IntValue());
        return depth < withs.size() ? withs[depth] : CVariant::Obj(nullptr);
    }
    case ExprKind::Paren:
        return Eval(*e.base);
    case ExprKind::Unary:
        return e.unaryNot ? LogicalNot(Eval(*e.base)) : Negate(Eval(*e.base));
    case ExprKind::Binary: {
        // Two plain operands (variables, literals) are read where they stand
        // when neither is an object, whose default value could run code, or
        // text beside a comparison, which the literals' rule below may change.
        const CVariant* l = Operand(*e.base);
        const CVariant* r = l ? Operand(*e.rhs) : nullptr;
        if (r && !l->IsObject() && !r->IsObject() &&
            !(e.op >= BinOp::Eq && e.op <= BinOp::Ge && (l->IsString() || r->IsString()))) {
            if (CVariant sum; AddWhole(e.op, *l, *r, sum)) return sum;
            return ApplyBinary(e.op, *l, *r);
        }
        CVariant lhs = Eval(*e.base);
        CVariant rhs = Eval(*e.rhs);
        if (e.op >= BinOp::Eq && e.op <= BinOp::Ge) {
            // A number written in the script compares with text as a number:
            // s = "10" makes s = 10 true, though two variables would differ.
            if (IsNumberLiteral(*e.base) && rhs.IsString()) rhs = CVariant::Dbl(ToDouble(rhs));
            if (IsNumberLiteral(*e.rhs) && lhs.IsString()) lhs = CVariant::Dbl(ToDouble(lhs));
        }
        return ApplyBinary(e.op, lhs, rhs);
    }
    case ExprKind::Name:
        return ReadName(e);
    case ExprKind::Member: {
        auto object = EvalObject(*e.base);
        CVariant value;
        if (CallScriptObject(object, e, {}, value)) return value;
        if (object->GetProperty(e.text, value)) return value;
        if (object->CallMethod(e.text, {}, value)) return value;
        throw NamedError(err::kNoMember, e.text);
    }
    case ExprKind::Call:
        if (e.base->kind == ExprKind::Name) return CallNamed(*e.base, e.args);
        if (e.base->kind == ExprKind::Member) return CallMember(*e.base, e.args);
        {
            const CVariant v = Eval(*e.base);
            // f(x)(0): an object's default member takes the arguments.
            if (v.IsObject() && v.ObjValue()) {
                CVariant r;
                if (v.ObjValue()->CallMethod(u"", EvalArgs(e.args), r)) return r;
                throw CVbError::Runtime(err::kNoMember);
            }
            if (!v.IsArray()) throw CVbError::Runtime(err::kTypeMismatch);
            return Element(v, e.args);
        }
    }
    return {};
}

const CVariant* CInterpreter::Operand(const CExpr& e) {
    if (e.kind == ExprKind::Literal) return &e.value;
    if (e.kind != ExprKind::Name) return nullptr;
    const CSlot* slot = FindSlot(e);
    return slot ? &slot->value : nullptr;
}

CVariant CInterpreter::ReadName(const CExpr& e) {
    if (const CSlot* slot = FindSlot(e)) return slot->value;
    if (const CProcedure* own = OwnMember(e.name, false, false))
        return Invoke(*own, {}, frames_.back().me);
    if (const CProcedure* proc = FindProcedure(e.name)) return Invoke(*proc, {});
    if (e.name == u"err") return CVariant::Obj(err_);
    if (const auto it = constants_.find(e.name); it != constants_.end()) return it->second;
    if (const CVariant* c = FindBuiltinConstant(e.name)) return *c;
    if (const CBuiltin* b = FindBuiltin(e.name)) {
        if (b->minArgs > 0) throw NamedError(err::kWrongArgCount, e.text);
        return b->fn(*this, {});
    }
    if (auto item = FindNamedItem(e.name)) return CVariant::Obj(item);
    for (const auto& [name, item] : items_) {
        if (!item.globalMembers) continue;
        CVariant value;
        if (item.object->GetProperty(e.text, value)) return value;
        if (item.object->CallMethod(e.text, {}, value)) return value;
    }
    if (optionExplicit_) throw NamedError(err::kUndefinedVariable, e.text);
    return {};
}

std::vector<CVariant> CInterpreter::EvalArgs(const std::vector<ExprPtr>& args) {
    std::vector<CVariant> values;
    values.reserve(args.size());
    for (const ExprPtr& a : args)
        values.push_back(a ? Eval(*a) : CVariant());
    return values;
}

std::shared_ptr<IHostObject> CInterpreter::EvalObject(const CExpr& e) {
    const CVariant v = Eval(e);
    if (!v.IsObject() || !v.ObjValue())
        throw e.kind == ExprKind::Name ? NamedError(err::kObjectRequired, e.text)
                                       : CVbError::Runtime(err::kObjectRequired);
    return v.ObjValue();
}

CVariant& CInterpreter::Element(const CVariant& array, const std::vector<ExprPtr>& args) {
    std::vector<std::int32_t> index;
    for (const ExprPtr& a : args) {
        if (!a) throw CVbError::Runtime(err::kSubscript);
        index.push_back(ToLong(Eval(*a)));
    }
    // An index may have called code that put something else in the variable.
    if (!array.IsArray() || !array.ArrValue()) throw CVbError::Runtime(err::kTypeMismatch);
    CArray& a = *array.ArrValue();
    const std::int64_t offset = a.Offset(index);
    if (offset < 0) throw CVbError::Runtime(err::kSubscript);
    return a.items[static_cast<std::size_t>(offset)];
}

// name(args), as an expression or a statement: an array element, a call of
// the script's procedure (binding ByRef parameters to variables), a built-in,
// or a method of an item whose members are global.
CVariant CInterpreter::CallNamed(const CExpr& target, const std::vector<ExprPtr>& args) {
    const std::u16string& name = target.name;
    const Frame* frame = frames_.empty() ? nullptr : &frames_.back();
    const bool ownResult = frame && frame->proc && frame->proc->isFunction &&
                           frame->proc->name == name; // F(x) inside F recurses
    CSlot* found = ownResult ? nullptr : FindSlot(target);
    if (found) {
        // Held: the indices may run code that replaces the variable.
        const SlotPtr slot = found->shared_from_this();
        const CVariant& v = slot->value;
        if (args.empty()) return v;
        if (v.IsArray()) return Element(v, args);
        if (v.IsObject() && v.ObjValue()) {
            CVariant r;
            if (v.ObjValue()->CallMethod(u"", EvalArgs(args), r)) return r;
            throw NamedError(err::kNoMember, target.text);
        }
        throw NamedError(err::kTypeMismatch, target.text);
    }
    if (const CProcedure* own = OwnMember(name, false, false)) {
        if (args.size() != own->params.size()) throw NamedError(err::kWrongArgCount, target.text);
        return Invoke(*own, BindArgs(*own, args), frames_.back().me);
    }
    if (const CProcedure* proc = FindProcedure(name)) {
        if (args.size() != proc->params.size()) throw NamedError(err::kWrongArgCount, target.text);
        return Invoke(*proc, BindArgs(*proc, args));
    }
    if (const CBuiltin* b = FindBuiltin(name)) {
        const int n = static_cast<int>(args.size());
        if (n < b->minArgs || n > b->maxArgs) throw NamedError(err::kWrongArgCount, target.text);
        return b->fn(*this, EvalArgs(args));
    }
    const std::vector<CVariant> values = EvalArgs(args);
    for (const auto& [itemName, item] : items_) {
        CVariant r;
        if (itemName == name && args.empty()) return CVariant::Obj(item.object);
        if (!item.globalMembers) continue;
        if (item.object->CallMethod(target.text, values, r)) return r;
        if (values.empty() && item.object->GetProperty(target.text, r)) return r;
    }
    if (name == u"err" && args.empty()) return CVariant::Obj(err_);
    if (const auto it = constants_.find(name); it != constants_.end() && args.empty())
        return it->second;
    if (optionExplicit_ && args.empty()) throw NamedError(err::kUndefinedVariable, target.text);
    throw NamedError(err::kTypeMismatch, target.text);
}

// Arguments for a call of the script's procedure: a variable passed to a
// ByRef parameter is passed itself, anything else as a copy of its value.
std::vector<SlotPtr> CInterpreter::BindArgs(const CProcedure& proc,
                                            const std::vector<ExprPtr>& args) {
    std::vector<SlotPtr> bound;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const CExpr* a = args[i].get();
        if (a && a->kind == ExprKind::Name && i < proc.params.size() && proc.params[i].byRef) {
            CSlot* found = FindSlot(*a);
            SlotPtr var = found ? found->shared_from_this() : nullptr;
            const bool isOther =
                !var &&
                (FindProcedure(a->name) || FindBuiltin(a->name) || FindBuiltinConstant(a->name) ||
                 constants_.count(a->name) || a->name == u"err" || FindNamedItem(a->name) ||
                 OwnMember(a->name, false, false));
            if (!isOther) {
                if (!var) var = LookupOrCreate(a->name);
                if (!var->isConst) {
                    bound.push_back(var);
                    continue;
                }
            }
        }
        const CVariant value = a ? Eval(*a).Copy() : CVariant();
        bound.push_back(std::make_shared<CSlot>(CSlot{value, false}));
    }
    return bound;
}

// A member of a script object: its method gets ByRef arguments bound like
// any procedure's. False when the object is not a script object.
bool CInterpreter::CallScriptObject(const std::shared_ptr<IHostObject>& object, const CExpr& target,
                                    const std::vector<ExprPtr>& args, CVariant& result) {
    auto* own = dynamic_cast<CClassObject*>(object.get());
    if (!own) return false;
    if (const CProcedure* proc = ObjectMember(own->Def(), AsciiLower(target.text))) {
        if (args.size() != proc->params.size()) throw NamedError(err::kWrongArgCount, target.text);
        result =
            Invoke(*proc, BindArgs(*proc, args), std::static_pointer_cast<CClassObject>(object));
        return true;
    }
    if (ObjectGet(*own, target.text, EvalArgs(args), result)) return true;
    throw NamedError(err::kNoMember, target.text);
}

CVariant CInterpreter::CallMember(const CExpr& target, const std::vector<ExprPtr>& args) {
    auto object = EvalObject(*target.base);
    if (CVariant r; CallScriptObject(object, target, args, r)) return r;
    const std::vector<CVariant> values = EvalArgs(args);
    CVariant r;
    if (object->CallMethod(target.text, values, r)) return r;
    if (object->GetProperty(target.text, r)) {
        if (values.empty()) return r;
        // o.Items(0): a property without arguments, then its value indexed.
        if (r.IsObject() && r.ObjValue()) {
            CVariant item;
            if (r.ObjValue()->CallMethod(u"", values, item)) return item;
        } else if (r.IsArray()) {
            std::vector<std::int32_t> index;
            for (const CVariant& v : values)
                index.push_back(ToLong(v));
            const std::int64_t at = r.ArrValue()->Offset(index);
            if (at < 0) throw CVbError::Runtime(err::kSubscript);
            return r.ArrValue()->items[static_cast<std::size_t>(at)];
        }
    }
    throw NamedError(err::kNoMember, target.text);
}

} // namespace vbs
