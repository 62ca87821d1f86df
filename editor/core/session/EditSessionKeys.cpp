// The session's keys: which of the tool, Escape, the colour keys, Ctrl+K,
// the editing keys and typing a key press is, and the undo steps of typed
// compositions.
#include <algorithm>
#include <cstdint>

#include "command/ShortcutKey.h"
#include "page/AnsiPage.h"
#include "session/EditSession.h"

namespace {

static_assert(key_modifier::Shift == tool_modifier::Shift &&
                  key_modifier::Ctrl == tool_modifier::Ctrl &&
                  key_modifier::Alt == tool_modifier::Alt,
              "a key hands its modifiers to the tool unchanged");

// The digit of a digit key (also on the number pad); -1 for any other.
int DigitOf(std::uint16_t code) {
    if (code >= vk::Key0 && code <= vk::Key0 + 9) return code - vk::Key0;
    return -1;
}

bool EditKeyOf(std::uint16_t code, EditKey* out) {
    switch (code) {
    case vk::Left:
        *out = EditKey::Left;
        return true;
    case vk::Right:
        *out = EditKey::Right;
        return true;
    case vk::Up:
        *out = EditKey::Up;
        return true;
    case vk::Down:
        *out = EditKey::Down;
        return true;
    case vk::Home:
        *out = EditKey::Home;
        return true;
    case vk::End:
        *out = EditKey::End;
        return true;
    case vk::Prior:
        *out = EditKey::PageUp;
        return true;
    case vk::Next:
        *out = EditKey::PageDown;
        return true;
    case vk::Return:
        *out = EditKey::Enter;
        return true;
    case vk::Insert:
        *out = EditKey::Insert;
        return true;
    case vk::Back:
        *out = EditKey::Backspace;
        return true;
    default:
        return false;
    }
}

} // namespace

KeyOutcome CEditSession::Key(const KeyStroke& key) {
    if (!HasPage()) return KeyOutcome::Ignored;
    if (key.modifiers & key_modifier::Meta) {
        // The Windows key steers the character box; what it would type is not text.
        input_.state.suppressChar = true;
        return KeyOutcome::Ignored;
    }
    const unsigned held =
        key.modifiers & (key_modifier::Shift | key_modifier::Ctrl | key_modifier::Alt);
    if (key.code != 0 && ToolKey(key.code, held)) return KeyOutcome::Tool;
    if (key.code == vk::Escape) return EscapeKey();

    const bool wasInsert = input_.state.insertMode;
    const unsigned more = Guarded([&] { return EditKeyStroke(key); });
    input_.Clamp(Page());
    NotifyCaret(more | (wasInsert != input_.state.insertMode ? session_change::InsertMode : 0));
    return KeyOutcome::Taken;
}

KeyOutcome CEditSession::EscapeKey() {
    if (currentTool_ != kPointerTool) {
        SelectTool(kPointerTool);
    } else if (HasSelection()) {
        ClearSelection();
    } else {
        return KeyOutcome::Escape;
    }
    return KeyOutcome::Taken;
}

unsigned CEditSession::EditKeyStroke(const KeyStroke& key) {
    CAnsiPage& page = Page();
    const bool ctrl = key.modifiers & key_modifier::Ctrl;
    const bool alt = key.modifiers & key_modifier::Alt;
    const int digit = DigitOf(key.code);
    EditKey editKey = EditKey::Other;
    unsigned changes = 0;
    if (ctrl && digit >= 0 && digit <= 8) {
        input_.ColourKey(digit, key.modifiers & key_modifier::Shift, alt);
        changes |= session_change::Attr;
    } else if (ctrl && key.code == 'K') {
        DamageUnrecorded(input_.ClearToEndOfRow(page));
    } else if (EditKeyOf(key.code, &editKey)) {
        const CellRect changed = input_.PressKey(page, editKey, ctrl);
        if (editKey == EditKey::Backspace)
            DamageUnrecorded(changed);
        else
            Damage(changed);
        return changes;
    } else {
        // Every key, also one that does nothing, leaves the caret normalised
        // before its characters are typed.
        input_.PressKey(page, EditKey::Other, false);
        if (alt || key.text.empty()) return changes;
        // A key that delivers a whole double-byte character acts as a
        // composition of its own, so its undo does not swallow the typing before it.
        const auto doubleByte = [](char c) { return static_cast<std::uint8_t>(c) > 0x80; };
        if (!input_.state.suppressChar && std::any_of(key.text.begin(), key.text.end(), doubleByte))
            input_.BeginComposition(page);
        for (char ch : key.text)
            Damage(input_.TypeByte(page, static_cast<std::uint8_t>(ch)));
        return changes;
    }
    input_.PressKey(page, EditKey::Other, false);
    return changes;
}

void CEditSession::DamageUnrecorded(const CellRect& cells) {
    if (cells.IsEmpty()) return;
    // Backspace and Ctrl+K keep no undo record, so the undo position alone
    // would call the page unchanged and a close would drop them unasked.
    doc_.SetModifiedFlag(true);
    Damage(cells);
}

void CEditSession::InputMethod(const std::string& committed, bool composing) {
    if (!HasPage()) return;
    // A composition shown for the first time opens the step its text joins.
    if (composing && !composing_) {
        composing_ = true;
        BeginComposition();
    }
    if (!committed.empty()) {
        if (!composing_) BeginComposition();
        TypeBytes(committed);
    }
    if (!composing) composing_ = false;
}
