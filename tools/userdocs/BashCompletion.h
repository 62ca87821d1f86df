// The bash completion of cellscribe-cli, made from the tool's own command
// table, so a new subcommand or option completes without anyone editing it.
#pragma once

#include <string>
#include <vector>

#include "cli/CliCommands.h"

namespace userdocs {

// The flags ("--frame", ...) named in a subcommand's usage text.
std::vector<std::string> FlagsOfUsage(const std::string& usage);

// A bash script defining the completion for `program`.
std::string BashCompletion(const std::string& program, const std::vector<CliCommand>& commands);

} // namespace userdocs
