#include "keys/KeyNames.h"

namespace key_names {
namespace {

struct NamedKey {
    std::uint16_t code;
    const char* name;
};

const NamedKey kNamed[] = {
    {20, "Caps Lock"},
    {33, "Page Up"},
    {34, "Page Down"},
    {35, "End"},
    {36, "Home"},
    {37, "←"},
    {38, "↑"},
    {39, "→"},
    {40, "↓"},
    {45, "Insert"},
    {46, "Delete"},
    {106, "Multiple"},
    {107, "Add"},
    {108, "Separator"},
    {109, "Subtract"},
    {110, "Decimal"},
    {111, "Divide"},
    {144, "Number Lock"},
    {145, "Scroll Lock"},
};

std::string BaseName(std::uint16_t key) {
    if (key >= 48 && key <= 90) return std::string(1, static_cast<char>(key));
    if (key >= 112 && key <= 123) return "F" + std::to_string(key - 111);
    if (key >= 96 && key <= 105) return "Num " + std::to_string(key - 96);
    for (const NamedKey& k : kNamed)
        if (k.code == key) return k.name;
    return {};
}

} // namespace

std::string KeyName(std::uint8_t flags, std::uint16_t key) {
    if (key == 0) return {};
    std::string text;
    if (flags & key_flag::Control) text += "Ctrl+";
    if (flags & key_flag::Shift) text += "Shift+";
    if (flags & key_flag::Alt) text += "Alt+";
    return text + BaseName(key);
}

} // namespace key_names
