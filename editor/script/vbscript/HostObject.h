// How the engine reaches objects it did not make: the editor's automation
// objects, and its own Err object. Names are compared without regard to case.
#pragma once

#include <string>
#include <vector>

#include "Variant.h"

namespace vbs {

class IHostObject {
  public:
    virtual ~IHostObject() = default;
    // What Is compares: two wrappers of one outside object are the same object.
    virtual const void* Identity() const { return this; }
    // What TypeName answers for the object.
    virtual std::u16string TypeName() const { return u"Object"; }
    // Each answers false when the object has no such member; a member that
    // exists but fails throws a CVbError. The empty name is the default member.
    virtual bool GetProperty(const std::u16string& name, CVariant& value) = 0;
    virtual bool SetProperty(const std::u16string& name, const CVariant& value) = 0;
    virtual bool CallMethod(const std::u16string& name, const std::vector<CVariant>& args,
                            CVariant& result) = 0;
};

} // namespace vbs
