// The fixed commands as the registry describes them, read from the command table.
#pragma once

#include <vector>

#include "command/CommandInfo.h"

class CCommandRegistry;

namespace builtin_commands {
const std::vector<CommandInfo>& All();
// Describes every fixed command in `registry`.
void DescribeAll(CCommandRegistry& registry);
} // namespace builtin_commands
