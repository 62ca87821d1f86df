// An automation object of the editor seen as a host object: names go
// through get_ids_of_names and calls through invoke, with a reference held
// for the wrapper's lifetime.
#pragma once

#include "HostObject.h"
#include "dispatch/cellplug.h"

namespace vbs {

class CDispatchObject : public IHostObject {
  public:
    explicit CDispatchObject(cp_object* object); // adds a reference
    ~CDispatchObject() override;
    CDispatchObject(const CDispatchObject&) = delete;
    CDispatchObject& operator=(const CDispatchObject&) = delete;

    cp_object* Object() const { return object_; }

    const void* Identity() const override { return object_; }
    std::u16string TypeName() const override;
    bool GetProperty(const std::u16string& name, CVariant& value) override;
    bool SetProperty(const std::u16string& name, const CVariant& value) override;
    bool CallMethod(const std::u16string& name, const std::vector<CVariant>& args,
                    CVariant& result) override;
    bool SetIndexedProperty(const std::u16string& name, const std::vector<CVariant>& args,
                            const CVariant& value) override;
    // Through the object's _NewEnum member.
    std::unique_ptr<IHostEnumerator> NewEnum() override;

  private:
    // The empty name is the default member, CP_DISPID_VALUE.
    bool Call(const std::u16string& name, unsigned flags, const std::vector<CVariant>& args,
              CVariant* result);

    cp_object* object_;
};

} // namespace vbs
