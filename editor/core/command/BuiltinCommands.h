// The editor's fixed commands: text id, toolbar image and built-in shortcut.
#pragma once

#include <vector>

#include "command/CommandInfo.h"

class CCommandRegistry;

namespace builtin_commands {
const std::vector<CommandInfo>& All();
// Describes every fixed command in `registry`.
void DescribeAll(CCommandRegistry& registry);
} // namespace builtin_commands
