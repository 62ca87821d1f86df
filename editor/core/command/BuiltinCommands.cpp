#include "command/BuiltinCommands.h"

#include "command/CommandRegistry.h"
#include "command/CommandTable.h"

namespace builtin_commands {

const std::vector<CommandInfo>& All() {
    static const std::vector<CommandInfo> commands = [] {
        std::vector<CommandInfo> infos;
        for (const CommandRow& row : command_table::Rows()) {
            CommandInfo info;
            info.id = row.id;
            info.stringId = row.stringId;
            info.icon = row.icon;
            info.shortcut = row.shortcut;
            infos.push_back(std::move(info));
        }
        return infos;
    }();
    return commands;
}

void DescribeAll(CCommandRegistry& registry) {
    for (const CommandInfo& info : All())
        registry.Describe(info);
}

} // namespace builtin_commands
