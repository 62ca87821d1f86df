#include "keys/KeyNames.h"

#include <cstring>

namespace key_names {
namespace {

struct NamedKey {
    std::uint16_t code;
    const char* name;
};

// Names follow the menus' shortcut texts.
const NamedKey kNamed[] = {
    {vk::Back, "Backspace"}, {vk::Tab, "Tab"},       {vk::Return, "Return"}, {vk::Escape, "Esc"},
    {vk::Space, "Space"},    {vk::Prior, "PgUp"},    {vk::Next, "PgDown"},   {vk::End, "End"},
    {vk::Home, "Home"},      {vk::Left, "Left"},     {vk::Up, "Up"},         {vk::Right, "Right"},
    {vk::Down, "Down"},      {vk::Insert, "Ins"},    {vk::Delete, "Del"},    {vk::Multiply, "Num*"},
    {vk::Add, "Num+"},       {vk::Subtract, "Num-"}, {vk::Decimal, "Num."},  {vk::Divide, "Num/"},
};

} // namespace

std::string KeyName(std::uint16_t code) {
    if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9'))
        return std::string(1, static_cast<char>(code));
    if (code >= vk::F1 && code <= vk::F24) return "F" + std::to_string(code - vk::F1 + 1);
    if (code >= vk::Numpad0 && code <= vk::Numpad0 + 9)
        return "Num" + std::to_string(code - vk::Numpad0);
    for (const NamedKey& k : kNamed)
        if (k.code == code) return k.name;
    return {};
}

std::string Name(const ShortcutKey& key) {
    if (key.IsNone()) return {};
    const std::string base = KeyName(key.key);
    if (base.empty()) return {};
    std::string text;
    if (key.flags & key_flag::Control) text += "Ctrl+";
    if (key.flags & key_flag::Shift) text += "Shift+";
    if (key.flags & key_flag::Alt) text += "Alt+";
    return text + base;
}

bool Parse(const std::string& text, ShortcutKey* key) {
    ShortcutKey result;
    std::string rest = text;
    const struct {
        const char* prefix;
        std::uint8_t flag;
    } modifiers[] = {
        {"Ctrl+", key_flag::Control}, {"Shift+", key_flag::Shift}, {"Alt+", key_flag::Alt}};
    for (const auto& m : modifiers) {
        const std::size_t n = std::strlen(m.prefix);
        if (rest.compare(0, n, m.prefix) == 0 && rest.size() > n) {
            result.flags |= m.flag;
            rest.erase(0, n);
        }
    }
    // Every code that has a name: few enough to search.
    for (int code = 1; code <= 0xFE; ++code) {
        if (KeyName(static_cast<std::uint16_t>(code)) == rest) {
            result.key = static_cast<std::uint16_t>(code);
            *key = result;
            return true;
        }
    }
    return false;
}

} // namespace key_names
