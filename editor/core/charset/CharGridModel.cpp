#include "charset/CharGridModel.h"

#include <algorithm>

#include "gbk/Gbk.h"
#include "command/ShortcutKey.h"

namespace {
constexpr int kLeftWindows = 91;
constexpr int kOemPlus = 0xBB, kOemMinus = 0xBD;
} // namespace

void CCharGridModel::SetText(std::string_view gbk) {
    std::string text(gbk);
    if (text.empty() || text.back() != '\n') text += '\n';
    const std::u16string wide = gbk::ToUtf16(text);
    rows_.clear();
    maxRowLength_ = 0;
    std::u16string row;
    for (char16_t c : wide) {
        if (c == u'\x1B' || c == u'\n') {
            maxRowLength_ = std::max(maxRowLength_, int(row.size()));
            rows_.push_back(row);
            row.clear();
        } else {
            row += c;
        }
    }
    hover_.reset();
    keyCell_ = GridCell{};
    chosen_.reset();
    pressed_ = false;
    ClampScroll();
}

char16_t CCharGridModel::CharAt(const GridCell& cell) const {
    if (cell.row < 0 || cell.row >= RowCount()) return 0;
    const std::u16string& row = rows_[cell.row];
    if (cell.column < 0 || cell.column >= int(row.size())) return 0;
    return row[cell.column];
}

bool CCharGridModel::CanHover(const GridCell& cell) const {
    const char16_t c = CharAt(cell);
    return c != 0 && c != u' ';
}

bool CCharGridModel::SetGridSize(int size) {
    size = std::clamp(size, kMinGridSize, kMaxGridSize);
    if (size == gridSize_) return false;
    gridSize_ = size;
    ClampScroll();
    return true;
}

// --- scrolling ----------------------------------------------------------------

void CCharGridModel::SetClientSize(int width, int height) {
    clientWidth_ = std::max(0, width);
    clientHeight_ = std::max(0, height);
    ClampScroll();
}

int CCharGridModel::MaxScrollX() const {
    return std::max(0, maxRowLength_ - std::max(1, PageColumns()));
}

int CCharGridModel::MaxScrollY() const {
    return std::max(0, RowCount() - std::max(1, PageRows()));
}

void CCharGridModel::ClampScroll() {
    scrollX_ = std::clamp(scrollX_, 0, MaxScrollX());
    scrollY_ = std::clamp(scrollY_, 0, MaxScrollY());
}

bool CCharGridModel::ScrollToX(int column) {
    const int old = scrollX_;
    scrollX_ = std::clamp(column, 0, MaxScrollX());
    return scrollX_ != old;
}

bool CCharGridModel::ScrollToY(int row) {
    const int old = scrollY_;
    scrollY_ = std::clamp(row, 0, MaxScrollY());
    return scrollY_ != old;
}

bool CCharGridModel::ScrollRequest(bool horizontal, Scroll request) {
    const int pos = horizontal ? scrollX_ : scrollY_;
    const int page = std::max(1, horizontal ? PageColumns() : PageRows());
    const int end = horizontal ? MaxScrollX() : MaxScrollY();
    int target = pos;
    switch (request) {
    case Scroll::LineUp:
        target = pos - 1;
        break;
    case Scroll::LineDown:
        target = pos + 1;
        break;
    case Scroll::PageUp:
        target = pos - page;
        break;
    case Scroll::PageDown:
        target = pos + page;
        break;
    case Scroll::Top:
        target = 0;
        break;
    case Scroll::Bottom:
        target = end;
        break;
    }
    return horizontal ? ScrollToX(target) : ScrollToY(target);
}

bool CCharGridModel::Wheel(bool horizontal, int notches, int wheelLines) {
    const int page = horizontal ? PageColumns() : PageRows();
    bool moved = false;
    const Scroll line = notches > 0 ? Scroll::LineUp : Scroll::LineDown;
    const Scroll pageStep = notches > 0 ? Scroll::PageUp : Scroll::PageDown;
    for (int n = std::abs(notches); n > 0; --n) {
        if (wheelLines != 0 && page >= wheelLines) {
            for (int i = 0; i < wheelLines; ++i)
                moved |= ScrollRequest(horizontal, line);
        } else {
            moved |= ScrollRequest(horizontal, pageStep);
        }
    }
    return moved;
}

// --- hover ---------------------------------------------------------------------

std::optional<GridCell> CCharGridModel::CellAt(int x, int y) const {
    if (x < 0 || y < 0) return std::nullopt;
    const int k = CellSize();
    const GridCell cell{(x - 1) / k + scrollX_, (y - 1) / k + scrollY_};
    if (!CanHover(cell)) return std::nullopt;
    return cell;
}

bool CCharGridModel::HoverAt(int x, int y) {
    return SetHover(CellAt(x, y));
}

bool CCharGridModel::SetHover(std::optional<GridCell> cell) {
    if (cell && !CanHover(*cell)) cell.reset();
    if (cell == hover_) return false;
    hover_ = cell;
    return true;
}

CCharGridModel::KeyResult CCharGridModel::KeyDown(int virtualKey) {
    // From the hover, or where the keys last went when that was a space.
    GridCell cell = hover_.value_or(keyCell_);
    switch (virtualKey) {
    case kLeftWindows:
        return KeyResult::Ignored;
    case vk::Return:
    case vk::Numpad0:
        return hover_ ? KeyResult::Insert : KeyResult::Ignored;
    case vk::Add:
    case kOemPlus:
        SetGridSize(gridSize_ + 1);
        return KeyResult::Resized;
    case vk::Subtract:
    case kOemMinus:
        SetGridSize(gridSize_ - 1);
        return KeyResult::Resized;
    case vk::Divide:
        SetGridSize(kDefaultGridSize);
        return KeyResult::Resized;
    case vk::Home:
        cell = GridCell{};
        break;
    case vk::Left:
        --cell.column;
        break;
    case vk::Right:
        ++cell.column;
        break;
    case vk::Up:
        --cell.row;
        break;
    case vk::Down:
        ++cell.row;
        break;
    case vk::Prior:
    case vk::Next:
    case vk::End:
        break;
    default:
        return KeyResult::Ignored;
    }
    if (rows_.empty()) return KeyResult::Moved;
    cell.row = std::clamp(cell.row, 0, RowCount() - 1);
    const int rowLength = int(rows_[cell.row].size());
    if (rowLength > 0) cell.column = std::min(cell.column, rowLength - 1);
    cell.column = std::max(cell.column, 0);

    const int columns = PageColumns(), pageRows = PageRows();
    if (cell.column < scrollX_ || cell.column >= scrollX_ + columns)
        ScrollToX(cell.column - columns / 3);
    if (cell.row < scrollY_ || cell.row >= scrollY_ + pageRows) ScrollToY(cell.row - pageRows / 3);
    keyCell_ = cell;
    SetHover(cell);
    return KeyResult::Moved;
}
