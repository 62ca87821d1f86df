// Look-ups in the static type tables of cellplug.h.
#pragma once

#include <string_view>

#include "dispatch/cellplug.h"

namespace dispatch {

// Names compare without regard to ASCII case, as late binding does.
bool NamesEqual(std::string_view a, std::string_view b);

const cp_type_desc* FindType(const cp_typelib& library, std::string_view name);
const cp_member_desc* FindMember(const cp_type_desc& type, std::string_view name);
const cp_member_desc* FindMember(const cp_type_desc& type, cp_dispid id);

} // namespace dispatch
