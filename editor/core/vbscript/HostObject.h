// How the engine reaches objects it did not make: the editor's automation
// objects, and its own Err object. Names are compared without regard to case.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Variant.h"

namespace vbs {

// The elements of a collection one at a time, for For Each.
class IHostEnumerator {
  public:
    virtual ~IHostEnumerator() = default;
    // False at the end; a failing collection throws a CVbError.
    virtual bool Next(CVariant& item) = 0;
};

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
    // obj.Name(args) = value, or obj(args) = value with the empty name.
    virtual bool SetIndexedProperty(const std::u16string& name, const std::vector<CVariant>& args,
                                    const CVariant& value) {
        return args.empty() && SetProperty(name, value);
    }
    // What For Each walks; null when the object is no collection (error 451).
    virtual std::unique_ptr<IHostEnumerator> NewEnum() { return nullptr; }
};

} // namespace vbs
