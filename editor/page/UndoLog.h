// The per-page undo history: steps of saved cells that Undo and Redo swap
// with the page's present cells, so one routine serves both directions.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "page/CellAttr.h"
#include "page/CellRect.h"

class CAnsiPage;

// One saved cell, 44 bytes as stored in a step.
struct UndoRecord {
    std::int32_t column = 0;
    std::int32_t row = 0;
    CellAttr attr;
    std::uint8_t byte = ' ';
    std::uint8_t filler[3] = {0, 0, 0};
};
static_assert(sizeof(UndoRecord) == 44, "undo records keep their stored layout");

// Whoever shows the caret (the view); Swap exchanges its position with the step's.
class ICaretHost {
  public:
    virtual ~ICaretHost() = default;
    virtual int CaretX() const = 0;
    virtual int CaretY() const = 0;
    virtual void SetCaretPosition(int x, int y) = 0;
    // Re-normalises and shows the caret after it was moved.
    virtual void UpdateCaret() = 0;
};

class CUndoStep {
  public:
    CUndoStep(CAnsiPage& page, int caretX, int caretY)
        : caretX(caretX), caretY(caretY), page_(page) {}

    std::vector<UndoRecord> records;
    int caretX;
    int caretY;

    CAnsiPage& Page() const { return page_; }

  private:
    CAnsiPage& page_;
};

class CUndoLog {
  public:
    explicit CUndoLog(CAnsiPage& page) : page_(page) {}

    // Starts a step, or reuses the current one when it recorded nothing yet.
    CUndoStep& BeginStep(int caretX, int caretY);
    // Saves the cell as it is now; callers record before they change a cell.
    void RecordCell(int column, int row);
    // Saves a rectangle widened to whole characters at both edges.
    void RecordRect(int left, int top, int right, int bottom);

    bool CanUndo() const { return current_ != -1; }
    bool CanRedo() const { return current_ < last_; }
    // Each answers the cells it changed (empty when there was nothing to do).
    CellRect Undo();
    CellRect Redo();
    CellRect Swap(CUndoStep& step);
    void Clear();

    // Number of steps applied: the undo position that saving remembers.
    int Position() const { return current_ + 1; }
    bool HasSteps() const { return last_ >= 0; }
    int StepCount() const { return static_cast<int>(steps_.size()); }
    int Current() const { return current_; }
    int Last() const { return last_; }
    const CUndoStep* CurrentStep() const {
        return current_ >= 0 ? steps_[current_].get() : nullptr;
    }

    // The caret that steps begin at and Swap exchanges with. Without a host
    // (no view, as in batch tools and tests) the page's own caret serves.
    void SetCaretHost(ICaretHost* host) { caretHost_ = host; }

  private:
    void CaretOf(int& x, int& y) const;
    void SetCaret(int x, int y);

    CAnsiPage& page_;
    ICaretHost* caretHost_ = nullptr;
    std::vector<std::unique_ptr<CUndoStep>> steps_;
    int current_ = -1;
    int last_ = -1;
};
