// The character box's grid without a window: the rows of the shown set,
// the cell size, scrolling in whole cells, the hovered and the chosen cell,
// and the keys. Cells are (column, row) in the rows, not on the screen.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct GridCell {
    int column = 0;
    int row = 0;
    bool operator==(const GridCell& o) const { return column == o.column && row == o.row; }
    bool operator!=(const GridCell& o) const { return !(*this == o); }
};

class CCharGridModel {
  public:
    static constexpr int kMinGridSize = 3, kMaxGridSize = 30, kDefaultGridSize = 6;

    enum class KeyResult { Ignored, Insert, Moved, Resized };
    enum class Scroll { LineUp, LineDown, PageUp, PageDown, Top, Bottom };

    // GBK rows separated by ESC or line feed (the separator is not part of a row).
    void SetText(std::string_view gbk);
    // Rows given whole (a code page's own table).
    void SetRows(std::vector<std::u16string> rows);
    // The document's code page: in GBK every character of a set can be
    // chosen, as always; in another one only those it has
    // (charset::CharacterBytes), the others are shown disabled.
    void SetCodePage(int codePage);
    int CodePage() const { return codePage_; }
    // A character the code page has; false outside the rows.
    bool Enabled(const GridCell& cell) const;
    const std::vector<std::u16string>& Rows() const { return rows_; }
    int RowCount() const { return int(rows_.size()); }
    int MaxRowLength() const { return maxRowLength_; }
    // The character of a cell, 0 outside the rows.
    char16_t CharAt(const GridCell& cell) const;
    // A cell inside its row that is not a space and is enabled.
    bool CanHover(const GridCell& cell) const;

    // Clamped to kMinGridSize..kMaxGridSize; true when it changed.
    bool SetGridSize(int size);
    int GridSize() const { return gridSize_; }
    // The side of a square cell in pixels.
    int CellSize() const { return 2 * gridSize_ + 6; }
    double FontPoints() const { return gridSize_ * 1.5; }

    // --- scrolling, one unit a cell ------------------------------------------
    // The client size in pixels sets how many whole cells a page holds.
    void SetClientSize(int width, int height);
    int PageColumns() const { return clientWidth_ / CellSize(); }
    int PageRows() const { return clientHeight_ / CellSize(); }
    // Highest scroll positions: the last cells stand at the far edge.
    int MaxScrollX() const;
    int MaxScrollY() const;
    int ScrollX() const { return scrollX_; }
    int ScrollY() const { return scrollY_; }
    // Clamped; true when the position changed.
    bool ScrollToX(int column);
    bool ScrollToY(int row);
    bool ScrollRequest(bool horizontal, Scroll request);
    // `notches` positive for a turn away from the user (scrolls up): with
    // `wheelLines` set and a page of at least that many cells, that many
    // lines a notch; otherwise a page a notch.
    bool Wheel(bool horizontal, int notches, int wheelLines);

    // --- pointer and hover ----------------------------------------------------
    // The hoverable cell under a client pixel, if any.
    std::optional<GridCell> CellAt(int x, int y) const;
    // Hover from a client pixel; true when the hover changed.
    bool HoverAt(int x, int y);
    std::optional<GridCell> Hover() const { return hover_; }
    // Puts the hover on a cell, or clears it when the cell cannot be hovered.
    bool SetHover(std::optional<GridCell> cell);
    bool Pressed() const { return pressed_; }
    void SetPressed(bool on) { pressed_ = on; }
    std::optional<GridCell> Chosen() const { return chosen_; }
    void SetChosen(std::optional<GridCell> cell) { chosen_ = cell; }

    // Moves the hover, scrolling it into view, or changes the size; Insert
    // asks the caller to insert the hovered character.
    KeyResult KeyDown(int virtualKey);

  private:
    void ClampScroll();
    // After new rows: hover, keys and choice start over, the rows' characters are checked.
    void RowsChanged();
    void CheckCharacters();

    std::vector<std::u16string> rows_;
    int codePage_ = 936;
    // Per row, per character: the code page lacks it (empty rows in GBK).
    std::vector<std::vector<bool>> lacking_;
    int maxRowLength_ = 0;
    int gridSize_ = kDefaultGridSize;
    int clientWidth_ = 0;
    int clientHeight_ = 0;
    int scrollX_ = 0;
    int scrollY_ = 0;
    std::optional<GridCell> hover_;
    GridCell keyCell_;
    std::optional<GridCell> chosen_;
    bool pressed_ = false;
};
