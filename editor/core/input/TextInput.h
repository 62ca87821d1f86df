// The caret and typing rules of the editing view, without a window: caret
// movement and normalisation, byte-by-byte GBK typing with insert/overwrite
// and vertical input, Backspace, Ctrl+K, the Ctrl+digit colour keys and the
// repeat-last-character bytes. Edits go to the page given with each call and
// are recorded in that page's undo log; each call reports the cells to repaint.
#pragma once

#include <cstdint>
#include <vector>

#include "page/CellRect.h"
#include "page/CellAttr.h"

class CAnsiPage;

enum class EditKey {
    Left,
    Right,
    Up,
    Down,
    Home,
    End,
    PageUp,
    PageDown,
    Enter,
    Insert,
    Backspace,
    Other, // any key of no meaning here: the caret is still normalised
};

// What the view keeps for typing; field names follow the view's state.
struct TextInputState {
    int caretX = 0;
    int caretY = 0;
    CellAttr currentAttr;
    bool ignoreForeground = false; // typing keeps the cell's foreground and bold
    bool ignoreBackground = false; // typing keeps the cell's background
    bool insertMode = false;
    std::uint8_t lastChar[2] = {' ', 0}; // second byte 0 for a single-byte character
    bool suppressChar = false;           // bytes are ignored until the key is released
    bool leadPending = false;            // a lead byte was typed, its trail is awaited
};

class CTextInput {
  public:
    TextInputState state;

    // Options read at every call, so a toggle takes effect at once.
    bool verticalInput = false;
    int defaultHighlight = 0; // DefaultHighlight: the blank attribute of Backspace and Ctrl+K

    // A movement or editing key; `ctrl` widens the steps. Returns the cells changed.
    CellRect PressKey(CAnsiPage& page, EditKey key, bool ctrl);

    // One byte of a character (a lead and its trail arrive as two calls).
    CellRect TypeByte(CAnsiPage& page, std::uint8_t b);

    // An input-method composition starts: its characters form one undo step.
    void BeginComposition(CAnsiPage& page);

    // Ctrl+digit (0..8) with Shift and Alt: picks the colour of typed text.
    // Returns false for a digit out of range.
    bool ColourKey(int digit, bool shift, bool alt);

    // Ctrl+K: blanks from the caret to the end of the row, unrecorded.
    CellRect ClearToEndOfRow(CAnsiPage& page);

    // The bytes that repeating the last character types (none when there is no
    // last character, as after an empty composition).
    std::vector<std::uint8_t> RepeatBytes() const;

    // Brings the caret into the page and off a trail cell; `movedRight` decides
    // which way a caret on a trail cell moves.
    void Normalise(const CAnsiPage& page, bool movedRight);
    // Only clamps into the page (for positions set from outside).
    void Clamp(const CAnsiPage& page);

  private:
    CellRect Backspace(CAnsiPage& page);
    void BlankCell(CAnsiPage& page, int column, int row, bool record);
    void AdvanceHorizontal(const CAnsiPage& page, bool dbcs);
    // Returns false when the caret was left on the trail position of a lead.
    bool AdvanceVertical(const CAnsiPage& page, bool dbcs);
};
