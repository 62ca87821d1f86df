#include "dispatch/TypeTable.h"

namespace dispatch {

namespace {

char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

bool NamesEqual(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

const cp_type_desc* FindType(const cp_typelib& library, std::string_view name) {
    for (uint32_t i = 0; i < library.type_count; ++i)
        if (library.types[i].name && name == library.types[i].name) return &library.types[i];
    return nullptr;
}

const cp_member_desc* FindMember(const cp_type_desc& type, std::string_view name) {
    if (!type.members) return nullptr;
    for (uint32_t i = 0; i < type.member_count; ++i)
        if (NamesEqual(name, type.members[i].name)) return &type.members[i];
    return nullptr;
}

const cp_member_desc* FindMember(const cp_type_desc& type, cp_dispid id) {
    if (!type.members) return nullptr;
    for (uint32_t i = 0; i < type.member_count; ++i)
        if (type.members[i].id == id) return &type.members[i];
    return nullptr;
}

} // namespace dispatch
