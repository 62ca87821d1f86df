#include "script/ScriptingDictionary.h"

#include <cctype>
#include <cstdio>

#include "dispatch/Enumerator.h"
#include "dispatch/TypeTable.h"

namespace script {

using dispatch::CVariant;

namespace {

enum : cp_dispid {
    kItem = CP_DISPID_VALUE, // the default member: d(key)
    kAdd = 1,
    kCount = 2,
    kExists = 3,
    kItems = 4,
    kKey = 5,
    kKeys = 6,
    kRemove = 7,
    kRemoveAll = 8,
    kCompareMode = 9,
    kNewEnum = -4,
};

const cp_param_desc kKeyParam[] = {{"Key", CP_VT_EMPTY, nullptr}};
const cp_param_desc kAddParams[] = {{"Key", CP_VT_EMPTY, nullptr}, {"Item", CP_VT_EMPTY, nullptr}};

const cp_member_desc kMembers[] = {
    {kItem, "Item", CP_MEMBER_PROPERTY_RW, CP_VT_EMPTY, nullptr, nullptr, 1, kKeyParam},
    {kAdd, "Add", CP_MEMBER_METHOD, CP_VT_EMPTY, nullptr, nullptr, 2, kAddParams},
    {kCount, "Count", CP_MEMBER_PROPERTY_RO, CP_VT_I4, nullptr, nullptr, 0, nullptr},
    {kExists, "Exists", CP_MEMBER_METHOD, CP_VT_BOOL, nullptr, nullptr, 1, kKeyParam},
    {kItems, "Items", CP_MEMBER_METHOD, CP_VT_ARRAY, nullptr, nullptr, 0, nullptr},
    {kKey, "Key", CP_MEMBER_PROPERTY_RW, CP_VT_EMPTY, nullptr, nullptr, 1, kKeyParam},
    {kKeys, "Keys", CP_MEMBER_METHOD, CP_VT_ARRAY, nullptr, nullptr, 0, nullptr},
    {kRemove, "Remove", CP_MEMBER_METHOD, CP_VT_EMPTY, nullptr, nullptr, 1, kKeyParam},
    {kRemoveAll, "RemoveAll", CP_MEMBER_METHOD, CP_VT_EMPTY, nullptr, nullptr, 0, nullptr},
    {kCompareMode, "CompareMode", CP_MEMBER_PROPERTY_RW, CP_VT_I4, nullptr, nullptr, 0, nullptr},
    {kNewEnum, CP_NEWENUM_NAME, CP_MEMBER_METHOD, CP_VT_OBJECT, nullptr, nullptr, 0, nullptr},
};

const cp_type_desc kInterface = {
    "IDictionary", CP_TKIND_DISPATCH, "{CE000010-0000-0000-0000-000000000001}",
    sizeof kMembers / sizeof kMembers[0], kMembers, nullptr, nullptr, nullptr};
const cp_type_desc kClass = {"Dictionary", CP_TKIND_CLASS, "{CE000010-0000-0000-0000-000000000002}",
                             0, nullptr, nullptr, &kInterface, nullptr};

cp_result Raise(cp_excepinfo* error, int number, const char* description) {
    cp_excepinfo_set(error, static_cast<int32_t>(0x800A0000u | static_cast<unsigned>(number)),
                     number, nullptr, description);
    return CP_E_EXCEPTION;
}

cp_result Set(cp_variant* result, CVariant value) {
    if (result) value.Detach(*result);
    return CP_OK;
}

} // namespace

cp_object* CScriptingDictionary::Create() {
    return (new CScriptingDictionary())->Abi();
}

const cp_type_desc* CScriptingDictionary::ClassInfo() {
    return &kClass;
}

cp_result CScriptingDictionary::GetIdsOfNames(const char* const* names, std::uint32_t count,
                                              cp_dispid* ids) {
    cp_result r = CP_OK;
    for (std::uint32_t i = 0; i < count; ++i) {
        const cp_member_desc* m = names[i] ? dispatch::FindMember(kInterface, names[i]) : nullptr;
        ids[i] = m ? m->id : CP_DISPID_UNKNOWN;
        if (!m) r = CP_E_UNKNOWNNAME;
    }
    return r;
}

std::string CScriptingDictionary::Normal(const CVariant& key) const {
    switch (key.Type()) {
    case CP_VT_EMPTY:
        return "e";
    case CP_VT_BOOL:
    case CP_VT_I2:
    case CP_VT_I4:
    case CP_VT_DOUBLE: {
        // 1, 1.0 and True-as-number are the same key, as their values are equal.
        char buffer[40];
        std::snprintf(buffer, sizeof buffer, "n%.17g", key.ToDouble());
        return buffer;
    }
    case CP_VT_OBJECT: {
        char buffer[40];
        std::snprintf(buffer, sizeof buffer, "o%p", static_cast<void*>(key.Object()));
        return buffer;
    }
    default: {
        std::string text = "s" + key.ToString();
        if (compareMode_ != 0)
            for (char& c : text)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    }
    }
}

long CScriptingDictionary::Find(const CVariant& key) const {
    const auto it = index_.find(Normal(key));
    return it == index_.end() ? -1 : it->second;
}

void CScriptingDictionary::Insert(const CVariant& key, const CVariant& item) {
    index_[Normal(key)] = static_cast<long>(entries_.size());
    entries_.push_back({key, item});
}

void CScriptingDictionary::Erase(long index) {
    index_.erase(Normal(entries_[static_cast<std::size_t>(index)].key));
    entries_.erase(entries_.begin() + index);
    for (auto& [normal, at] : index_)
        if (at > index) --at;
}

cp_result CScriptingDictionary::Invoke(cp_dispid id, std::uint32_t flags, const cp_variant* args,
                                       std::uint32_t argCount, cp_variant* result,
                                       cp_excepinfo* error) {
    const cp_member_desc* member = dispatch::FindMember(kInterface, id);
    if (!member) return CP_E_MEMBERNOTFOUND;
    const bool put = (flags & CP_INVOKE_PROPERTYPUT) != 0;
    if (put && member->kind != CP_MEMBER_PROPERTY_RW) return CP_E_SETNOTSUPPORTED;
    // A put carries its value after the key.
    if (argCount != member->param_count + (put ? 1u : 0u)) return CP_E_BADPARAMCOUNT;
    const auto arg = [args](std::uint32_t i) { return CVariant(args[i]); };
    if (result) cp_variant_clear(result);

    switch (id) {
    case kItem: {
        long at = Find(arg(0));
        if (put) {
            if (at < 0)
                Insert(arg(0), arg(1));
            else
                entries_[static_cast<std::size_t>(at)].item = arg(1);
            return CP_OK;
        }
        // Reading a missing key adds it with an empty item, as scripts expect.
        if (at < 0) {
            Insert(arg(0), CVariant());
            at = static_cast<long>(entries_.size()) - 1;
        }
        return Set(result, entries_[static_cast<std::size_t>(at)].item);
    }
    case kAdd:
        if (arg(0).IsArray()) return CP_E_TYPEMISMATCH;
        if (Find(arg(0)) >= 0)
            return Raise(error, kKeyExists,
                         "This key is already associated with an element of this collection");
        Insert(arg(0), arg(1));
        return CP_OK;
    case kCount:
        return Set(result, CVariant(static_cast<int>(entries_.size())));
    case kExists:
        return Set(result, CVariant(Find(arg(0)) >= 0));
    case kItems:
    case kKeys: {
        std::vector<CVariant> list;
        list.reserve(entries_.size());
        for (const Entry& e : entries_)
            list.push_back(id == kKeys ? e.key : e.item);
        CVariant array = CVariant::Array(list);
        if (!array.IsArray()) return CP_E_OUTOFMEMORY;
        return Set(result, std::move(array));
    }
    case kKey: {
        // Key(old) = new renames an entry; reading it is not allowed.
        if (!put) return CP_E_MEMBERNOTFOUND;
        const long at = Find(arg(0));
        if (at < 0) return Raise(error, kElementNotFound, "Element not found");
        const long clash = Find(arg(1));
        if (clash >= 0 && clash != at)
            return Raise(error, kKeyExists,
                         "This key is already associated with an element of this collection");
        Entry& e = entries_[static_cast<std::size_t>(at)];
        index_.erase(Normal(e.key));
        e.key = arg(1);
        index_[Normal(e.key)] = at;
        return CP_OK;
    }
    case kRemove: {
        const long at = Find(arg(0));
        if (at < 0) return Raise(error, kElementNotFound, "Element not found");
        Erase(at);
        return CP_OK;
    }
    case kRemoveAll:
        entries_.clear();
        index_.clear();
        return CP_OK;
    case kCompareMode: {
        if (!put) return Set(result, CVariant(compareMode_));
        bool ok = false;
        const int mode = arg(0).ToInt(&ok);
        if (!ok || mode < 0 || !entries_.empty())
            return Raise(error, kInvalidCall, "Invalid procedure call or argument");
        compareMode_ = mode == 0 ? 0 : 1;
        return CP_OK;
    }
    case kNewEnum: {
        std::vector<CVariant> keys;
        keys.reserve(entries_.size());
        for (const Entry& e : entries_)
            keys.push_back(e.key);
        cp_object* enumerator = dispatch::CListEnumerator::Create(std::move(keys));
        if (result) {
            result->type = CP_VT_OBJECT;
            result->u.obj = enumerator;
        } else {
            enumerator->vtbl->release(enumerator);
        }
        return CP_OK;
    }
    }
    return CP_E_MEMBERNOTFOUND;
}

} // namespace script
