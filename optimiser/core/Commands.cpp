#include "Commands.h"

#include <cstdio>
#include <string>

namespace slim {

const CommandInfo* FindCommand(int id) {
    for (const CommandInfo& c : kCommands)
        if (c.id == id) return &c;
    return nullptr;
}

std::string LengthReport(std::size_t before, std::size_t after) {
    char buf[128];
    std::snprintf(buf, sizeof buf, "优化前总长度: %zu\n优化后总长度: %zu", before, after);
    return buf;
}

std::string TitleForPath(const std::string& path) {
    return "Slimcode - [" + path + "]";
}
std::string TitleForPaste() {
    return "Slimcode - [Noname]";
}

int StartPageFor(unsigned r) {
    switch (r % 6) {
    case 5:
        return 144;
    case 3:
    case 4:
        return 142;
    default:
        return 132;
    }
}

} // namespace slim
