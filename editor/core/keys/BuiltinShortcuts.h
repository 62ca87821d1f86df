// The 52 shortcut records the editor starts with, in their fixed order: the
// command table's rows that have a stored record.
#pragma once

#include <vector>

#include "keys/AcceleratorRecord.h"

namespace builtin_shortcuts {
constexpr int kCount = 52;
const std::vector<AcceleratorRecord>& Table();
} // namespace builtin_shortcuts
