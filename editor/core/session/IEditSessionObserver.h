// What listeners of an editing session hear: which parts of its state
// changed and where the caret was before it moved. The cells its edits
// damage go out as the document's OnCellsChanged only, where edits from
// elsewhere arrive too.
#pragma once

namespace session_change {
constexpr unsigned Caret = 1u << 0;
constexpr unsigned Attr = 1u << 1; // current attribute or the ignore flags
constexpr unsigned Selection = 1u << 2;
constexpr unsigned Tool = 1u << 3;
constexpr unsigned VerticalInput = 1u << 4;
constexpr unsigned InsertMode = 1u << 5;
} // namespace session_change

class IEditSessionObserver {
  public:
    virtual ~IEditSessionObserver() = default;
    // `changes` is a set of session_change bits; (oldCaretX, oldCaretY) is
    // the caret before the change, equal to the present one when it did not move.
    virtual void OnSessionChanged(unsigned changes, int oldCaretX, int oldCaretY) = 0;
};
