#include "keys/BuiltinShortcuts.h"

#include "command/CommandTable.h"

namespace builtin_shortcuts {

const std::vector<AcceleratorRecord>& Table() {
    // A stored table keeps the keys it holds (one that gives both print and
    // preview Ctrl+P still prints).
    static const std::vector<AcceleratorRecord> table = [] {
        std::vector<AcceleratorRecord> records;
        for (const CommandRow& row : command_table::Rows())
            if (row.keyCategory != key_category::None)
                records.push_back(
                    AcceleratorRecord{row.keyCategory, row.id, row.recordIcon,
                                      row.shortcut.IsNone() ? ShortcutKey{0, 0} : row.shortcut});
        return records;
    }();
    return table;
}

} // namespace builtin_shortcuts
