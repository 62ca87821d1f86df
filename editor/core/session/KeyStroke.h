// One key press as the editing session takes it: the key's virtual-key code,
// the modifiers held and the characters it types in the document's code page.
// The window turns its own key event into this; the session decides the rest.
#pragma once

#include <cstdint>
#include <string>

namespace key_modifier {
// The same bits as the tools' modifiers, so a key hands them on unchanged.
constexpr unsigned Shift = 1u << 0;
constexpr unsigned Ctrl = 1u << 1;
constexpr unsigned Alt = 1u << 2;
// The Windows key: the character box's keys, never typing.
constexpr unsigned Meta = 1u << 3;
} // namespace key_modifier

struct KeyStroke {
    // A virtual-key code (vk::Left, 'K', '1'); 0 for a key without one.
    std::uint16_t code = 0;
    unsigned modifiers = 0;
    // What the key types, as its character messages would bring it: empty
    // for function and navigation keys.
    std::string text;
};

// What is left for the window after the session took a key.
enum class KeyOutcome {
    Tool,   // the current tool used it
    Taken,  // typing, an editing key, Escape leaving a tool or the selection, or
            // a key of no meaning here: the caret shows solid
    Escape, // Escape with nothing to leave: the window's own (the character box)
    Ignored // no page, or a key held with the Windows key
};
