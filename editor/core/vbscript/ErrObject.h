// The script's Err object: the last error caught under On Error Resume
// Next, with Clear and Raise. Its default member is Number, so "If Err Then"
// tests whether an error happened.
#pragma once

#include "HostObject.h"
#include "VbError.h"

namespace vbs {

class CErrObject : public IHostObject {
  public:
    std::u16string TypeName() const override { return u"ErrObject"; }
    bool GetProperty(const std::u16string& name, CVariant& value) override;
    bool SetProperty(const std::u16string& name, const CVariant& value) override;
    bool CallMethod(const std::u16string& name, const std::vector<CVariant>& args,
                    CVariant& result) override;

    void Record(const CVbError& e);
    void Clear();
    int Number() const { return number_; }
    const std::u16string& Description() const { return description_; }
    const std::u16string& Source() const { return source_; }

  private:
    int number_ = 0;
    std::u16string description_, source_;
};

} // namespace vbs
