// An object of a class the script declared: its fields, and its members
// reached through the interpreter. Objects are shared by reference; when
// the last reference goes, Class_Terminate runs before the object is freed.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Ast.h"
#include "HostObject.h"

namespace vbs {

class CInterpreter;
struct CSlot;

class CClassObject : public IHostObject, public std::enable_shared_from_this<CClassObject> {
  public:
    // Made only through Create, which gives the object the deleter that runs
    // Class_Terminate. `alive` is the interpreter's token: once it expires the
    // object no longer calls back.
    static std::shared_ptr<CClassObject> Create(const CClassDef& def, CInterpreter& interp,
                                                std::weak_ptr<void> alive);

    const CClassDef& Def() const { return *def_; }
    std::u16string TypeName() const override { return typeName_; }
    // The slot of a field, public or not; null when the class has none.
    std::shared_ptr<CSlot> Field(const std::u16string& name) const;
    // True the first time only: Class_Terminate runs once for an object.
    bool BeginTerminate() {
        const bool first = !terminated_;
        terminated_ = true;
        return first && !alive_.expired() && def_->Method(u"class_terminate");
    }
    // Drops every field's value: what breaks reference cycles when the engine closes.
    void ClearFields();

    bool GetProperty(const std::u16string& name, CVariant& value) override;
    bool SetProperty(const std::u16string& name, const CVariant& value) override;
    bool CallMethod(const std::u16string& name, const std::vector<CVariant>& args,
                    CVariant& result) override;
    bool SetIndexedProperty(const std::u16string& name, const std::vector<CVariant>& args,
                            const CVariant& value) override;

  private:
    struct Deleter {
        void operator()(CClassObject* object) const noexcept;
    };
    static void Finish(CClassObject* object) noexcept;

  public:
    // For the interpreter's queue of objects whose Class_Terminate is due:
    // run it (the object is freed when its last reference goes), or free
    // the object without it (the engine is closing).
    static void RunTerminate(CClassObject* object, CInterpreter& interp) noexcept;
    static void Discard(CClassObject* object) noexcept;

  private:
    CClassObject(const CClassDef& def, CInterpreter& interp, std::weak_ptr<void> alive)
        : def_(&def), typeName_(def.text), interp_(&interp), alive_(std::move(alive)) {}
    CInterpreter* Interp() const { return alive_.expired() ? nullptr : interp_; }

    const CClassDef* def_; // valid while `alive_` is: the engine owns the class
    std::u16string typeName_;
    CInterpreter* interp_;
    std::weak_ptr<void> alive_;
    std::unordered_map<std::u16string, std::shared_ptr<CSlot>> fields_;
    bool terminated_ = false;
};

} // namespace vbs
