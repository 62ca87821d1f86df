// CCmdTargetPlus: the automation base of the editor's script objects. It
// answers names and checks calls against the object's interface in the type
// library (member kind, argument count, argument types), raises the
// read-only error for a property that cannot be set, and keeps the
// connection point of the object's event interface.
#pragma once

#include <vector>

#include "dispatch/DispatchObject.h"
#include "dispatch/Variant.h"

namespace script {

class CCmdTargetPlus : public dispatch::CDispatchObject {
  public:
    // Names of types in the editor's library; `className` may be null for an
    // object that gives no class information of its own.
    CCmdTargetPlus(const char* dispatchInterface, const char* eventInterface,
                   const char* className);

    cp_result GetIdsOfNames(const char* const* names, std::uint32_t count, cp_dispid* ids) override;
    cp_result Invoke(cp_dispid id, std::uint32_t flags, const cp_variant* args,
                     std::uint32_t argCount, cp_variant* result, cp_excepinfo* error) override;
    const cp_type_desc* ClassInfo() override { return class_; }
    bool HasEvents() const override { return events_ != nullptr; }

    const cp_type_desc& DispatchInterface() const { return *interface_; }
    const cp_type_desc* EventInterface() const { return events_; }

    // Calls the event `id` on every connected sink; a failing sink does not
    // keep the others from being called.
    void FireEvent(cp_dispid id, const std::vector<dispatch::CVariant>& args = {});

  protected:
    // One checked call: `args` already have the member's parameter types.
    // A put passes its value as args[0]. `result` is converted to the
    // member's result type afterwards.
    virtual cp_result InvokeMember(const cp_member_desc& member, bool put,
                                   const std::vector<dispatch::CVariant>& args,
                                   dispatch::CVariant& result, cp_excepinfo* error) = 0;
    // The application owns its script objects; references from scripts and
    // plug-ins never delete them.
    void OnFinalRelease() override {}

  private:
    const cp_type_desc* interface_;
    const cp_type_desc* events_;
    const cp_type_desc* class_;
};

} // namespace script
