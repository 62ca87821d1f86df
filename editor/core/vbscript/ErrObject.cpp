#include "ErrObject.h"

#include "Convert.h"
#include "Utf.h"

namespace vbs {

bool CErrObject::GetProperty(const std::u16string& rawName, CVariant& value) {
    const std::u16string name = AsciiLower(rawName);
    if (name.empty() || name == u"number")
        value = CVariant::Long(number_);
    else if (name == u"description")
        value = CVariant::Str(description_);
    else if (name == u"source")
        value = CVariant::Str(source_);
    else if (name == u"helpfile")
        value = CVariant::Str(u"");
    else if (name == u"helpcontext")
        value = CVariant::Long(0);
    else
        return false;
    return true;
}

bool CErrObject::SetProperty(const std::u16string& rawName, const CVariant& value) {
    const std::u16string name = AsciiLower(rawName);
    if (name.empty() || name == u"number")
        number_ = ToLong(value);
    else if (name == u"description")
        description_ = ToText(value);
    else if (name == u"source")
        source_ = ToText(value);
    else
        return false;
    return true;
}

bool CErrObject::CallMethod(const std::u16string& rawName, const std::vector<CVariant>& args,
                            CVariant& result) {
    const std::u16string name = AsciiLower(rawName);
    result = CVariant();
    if (name == u"clear") {
        if (!args.empty()) throw CVbError::Runtime(err::kWrongArgCount);
        Clear();
        return true;
    }
    if (name == u"raise") {
        if (args.empty() || args.size() > 5) throw CVbError::Runtime(err::kWrongArgCount);
        const std::int32_t number = ToLong(args[0]);
        if (number == 0) throw CVbError::Runtime(err::kInvalidCall);
        CVbError e = CVbError::Runtime(number);
        if (args.size() > 1 && !args[1].IsEmpty()) e.source = ToText(args[1]);
        if (args.size() > 2 && !args[2].IsEmpty()) e.description = ToText(args[2]);
        throw e;
    }
    return false;
}

void CErrObject::Record(const CVbError& e) {
    number_ = e.number;
    description_ = e.description;
    source_ = e.source;
}

void CErrObject::Clear() {
    number_ = 0;
    description_.clear();
    source_.clear();
}

} // namespace vbs
