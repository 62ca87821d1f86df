// CScriptingDictionary: the built-in component "Scripting.Dictionary", a
// list of keys and items in the order they were added, on the automation
// ABI so both script engines (and plug-ins) use the same object. Its errors
// are the numbers scripts test Err.Number against: 457 for a key already
// there, 32811 for one that is missing, 5 for changing CompareMode of a
// dictionary that has entries.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "dispatch/DispatchObject.h"
#include "dispatch/Variant.h"

namespace script {

inline constexpr const char* kDictionaryProgId = "Scripting.Dictionary";

class CScriptingDictionary : public dispatch::CDispatchObject {
  public:
    // A new dictionary with one reference, for the caller.
    static cp_object* Create();

    cp_result GetIdsOfNames(const char* const* names, std::uint32_t count,
                            cp_dispid* ids) override;
    cp_result Invoke(cp_dispid id, std::uint32_t flags, const cp_variant* args,
                     std::uint32_t argCount, cp_variant* result, cp_excepinfo* error) override;
    const cp_type_desc* ClassInfo() override;

    // The error numbers, as VBScript has them.
    static constexpr int kKeyExists = 457;
    static constexpr int kElementNotFound = 32811;
    static constexpr int kInvalidCall = 5;

  private:
    CScriptingDictionary() = default;
    struct Entry {
        dispatch::CVariant key;
        dispatch::CVariant item;
    };
    // The form under which a key is found: its kind and value, text folded
    // to lower case in text comparison.
    std::string Normal(const dispatch::CVariant& key) const;
    // Index of the key, or -1.
    long Find(const dispatch::CVariant& key) const;
    void Insert(const dispatch::CVariant& key, const dispatch::CVariant& item);
    void Erase(long index);

    std::vector<Entry> entries_;
    std::unordered_map<std::string, long> index_;
    int compareMode_ = 0; // 0 binary, 1 text
};

} // namespace script
