// A shortcut in its stored form: a virtual-key code and the flags of an
// accelerator record (the settings keep these numbers, so they never change).
#pragma once

#include <cstdint>

namespace key_flag {
constexpr std::uint8_t Virtual = 0x01;
constexpr std::uint8_t Shift = 0x04;
constexpr std::uint8_t Control = 0x08;
constexpr std::uint8_t Alt = 0x10;
} // namespace key_flag

namespace vk {
constexpr std::uint16_t Back = 0x08, Tab = 0x09, Return = 0x0D, Escape = 0x1B, Space = 0x20;
constexpr std::uint16_t Prior = 0x21, Next = 0x22, End = 0x23, Home = 0x24;
constexpr std::uint16_t Left = 0x25, Up = 0x26, Right = 0x27, Down = 0x28;
constexpr std::uint16_t Insert = 0x2D, Delete = 0x2E;
constexpr std::uint16_t Key0 = 0x30, KeyA = 0x41;
constexpr std::uint16_t Numpad0 = 0x60, Multiply = 0x6A, Add = 0x6B, Subtract = 0x6D,
                        Decimal = 0x6E, Divide = 0x6F;
constexpr std::uint16_t F1 = 0x70, F24 = 0x87;
} // namespace vk

struct ShortcutKey {
    std::uint16_t key = 0; // virtual-key code; 0 is no shortcut
    std::uint8_t flags = key_flag::Virtual;

    bool IsNone() const { return key == 0; }
    bool operator==(const ShortcutKey& o) const {
        return key == o.key && (flags & ~key_flag::Virtual) == (o.flags & ~key_flag::Virtual);
    }
    bool operator!=(const ShortcutKey& o) const { return !(*this == o); }
    bool operator<(const ShortcutKey& o) const {
        const int a = (flags & ~key_flag::Virtual) << 16 | key;
        const int b = (o.flags & ~key_flag::Virtual) << 16 | o.key;
        return a < b;
    }
};

inline ShortcutKey Ctrl(std::uint16_t key) {
    return ShortcutKey{key, key_flag::Virtual | key_flag::Control};
}
inline ShortcutKey Shift(std::uint16_t key) {
    return ShortcutKey{key, key_flag::Virtual | key_flag::Shift};
}
inline ShortcutKey Alt(std::uint16_t key) {
    return ShortcutKey{key, key_flag::Virtual | key_flag::Alt};
}
inline ShortcutKey CtrlShift(std::uint16_t key) {
    return ShortcutKey{key, key_flag::Virtual | key_flag::Control | key_flag::Shift};
}
inline ShortcutKey Plain(std::uint16_t key) {
    return ShortcutKey{key, key_flag::Virtual};
}
