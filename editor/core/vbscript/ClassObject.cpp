#include "ClassObject.h"

#include <deque>

#include "Interpreter.h"

namespace vbs {

std::shared_ptr<CClassObject> CClassObject::Create(const CClassDef& def, CInterpreter& interp,
                                                   std::weak_ptr<void> alive) {
    std::shared_ptr<CClassObject> object(new CClassObject(def, interp, std::move(alive)),
                                         Deleter{});
    for (const CField& f : def.fields)
        object->fields_.emplace(f.name, std::make_shared<CSlot>());
    return object;
}

namespace {

// Freeing an object frees what its fields held, which may free further
// objects: a long chain (a linked list of nodes) would recurse once per
// node. Beyond this depth the objects wait in a queue that the outermost
// release works through, so the stack stays flat.
constexpr int kMaxNestedRelease = 64;
thread_local int releaseDepth = 0;

std::deque<CClassObject*>& Waiting() {
    static thread_local std::deque<CClassObject*> waiting;
    return waiting;
}

} // namespace

void CClassObject::Deleter::operator()(CClassObject* object) const noexcept {
    if (releaseDepth >= kMaxNestedRelease) {
        Waiting().push_back(object);
        return;
    }
    ++releaseDepth;
    Finish(object);
    --releaseDepth;
    if (releaseDepth > 0) return;
    while (!Waiting().empty()) {
        CClassObject* next = Waiting().front();
        Waiting().pop_front();
        ++releaseDepth;
        Finish(next);
        --releaseDepth;
    }
}

// The last reference is gone. An object whose Class_Terminate is still to
// run is handed to its interpreter, which runs the handler where no value
// is half stored (after the statement that let the object go); everything
// else is freed at once, which runs no script code.
void CClassObject::Finish(CClassObject* object) noexcept {
    CInterpreter* interp = object->Interp();
    if (interp && object->BeginTerminate()) {
        interp->QueueTerminate(object);
        return;
    }
    delete object;
}

void CClassObject::RunTerminate(CClassObject* object, CInterpreter& interp) noexcept {
    try {
        // A fresh reference is Me; when it goes the object is freed, unless
        // the handler stored Me somewhere, which keeps it alive as in VBScript.
        std::shared_ptr<CClassObject> again(object, Deleter{});
        interp.RunTerminate(again);
    } catch (...) {
        // An error in Class_Terminate ends only the handler.
    }
}

void CClassObject::Discard(CClassObject* object) noexcept {
    delete object;
}

std::shared_ptr<CSlot> CClassObject::Field(const std::u16string& name) const {
    const auto it = fields_.find(name);
    return it == fields_.end() ? nullptr : it->second;
}

void CClassObject::ClearFields() {
    std::vector<CVariant> values;
    for (auto& [name, slot] : fields_)
        values.push_back(std::move(slot->value)), slot->value = CVariant();
    // `values` goes here, after every field is already empty.
}

bool CClassObject::GetProperty(const std::u16string& name, CVariant& value) {
    CInterpreter* interp = Interp();
    return interp && interp->ObjectGet(*this, name, {}, value);
}

bool CClassObject::SetProperty(const std::u16string& name, const CVariant& value) {
    CInterpreter* interp = Interp();
    return interp && interp->ObjectSet(*this, name, {}, value, value.IsObject());
}

bool CClassObject::CallMethod(const std::u16string& name, const std::vector<CVariant>& args,
                              CVariant& result) {
    CInterpreter* interp = Interp();
    return interp && interp->ObjectGet(*this, name, args, result);
}

bool CClassObject::SetIndexedProperty(const std::u16string& name, const std::vector<CVariant>& args,
                                      const CVariant& value) {
    CInterpreter* interp = Interp();
    return interp && interp->ObjectSet(*this, name, args, value, value.IsObject());
}

} // namespace vbs
