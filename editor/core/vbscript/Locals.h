// A procedure's own variables (its parameters, its result, its Dim, ReDim
// and Const names) numbered when it is parsed, and every name in its body
// that means one of them marked with the number: a call keeps them in a
// row and reads them by place, not by name.
#pragma once

#include "Ast.h"

namespace vbs {

void NumberLocals(CProcedure& proc);

} // namespace vbs
