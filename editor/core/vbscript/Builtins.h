// The built-in functions and constants of VBScript that scripts for this
// editor use. Each function takes its arguments already evaluated; the
// interpreter checks the argument count against the table.
#pragma once

#include <string>
#include <vector>

#include "Variant.h"

namespace vbs {

class CInterpreter;

using BuiltinFn = CVariant (*)(CInterpreter&, const std::vector<CVariant>&);

struct CBuiltin {
    const char16_t* name; // lower case
    int minArgs;
    int maxArgs;
    BuiltinFn fn;
};

// Null when there is no such built-in. Names are folded to lower case.
const CBuiltin* FindBuiltin(const std::u16string& name);
const CVariant* FindBuiltinConstant(const std::u16string& name);

namespace builtins {
// The tables, one per group, merged by FindBuiltin.
std::vector<CBuiltin> TextFunctions();
std::vector<CBuiltin> NumberFunctions();
std::vector<CBuiltin> ValueFunctions();
std::vector<CBuiltin> DateFunctions();
std::vector<CBuiltin> MoreFunctions(); // formatting, code at run time, bytes, escapes
std::vector<CBuiltin> HostFunctions(); // InputBox, LoadPicture
} // namespace builtins

} // namespace vbs
