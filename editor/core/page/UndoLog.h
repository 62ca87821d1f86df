// The per-page undo history: steps of saved cells that Undo and Redo swap
// with the page's present cells, so one routine serves both directions.
//
// A step keeps rectangles of cells, not one record a cell: a rectangle
// whose cells are all alike is kept as that one cell, any other as 3 bytes
// a cell (the text byte and the packed attribute), so an edit over a whole
// large page costs at most what the page's own cells cost, and swapping it
// back happens in place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "page/CellRect.h"
#include "page/PackedAttr.h"

class CAnsiPage;

// Orders the steps of a document's page logs among the document's own
// steps (frames inserted, deleted, moved): every step is stamped when it
// begins, and a step older than the document's newest own step takes no
// more cells, so undo can walk back through both in the order they were made.
class IUndoOrder {
  public:
    virtual ~IUndoOrder() = default;
    // The stamp of a step that begins, or begins again after recording nothing.
    virtual std::uint64_t StepBegun() = 0;
    // Steps stamped before this one are closed.
    virtual std::uint64_t ClosedBefore() const = 0;
};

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

// One rectangle of saved cells. `cells` is null while every cell of the
// rectangle is `byte` with `attr`; otherwise it holds 3 bytes a cell, row
// by row: the text byte, then the packed attribute, low byte first.
struct UndoBlock {
    CellRect rect;
    std::uint8_t* cells = nullptr;
    std::uint8_t byte = ' ';
    packed::Attr attr = 0;

    std::size_t CellCount() const {
        return static_cast<std::size_t>(rect.Width()) * static_cast<std::size_t>(rect.Height());
    }
};

class CUndoStep {
  public:
    CUndoStep(CAnsiPage& page, int caretX, int caretY)
        : caretX(caretX), caretY(caretY), page_(page) {}
    CUndoStep(const CUndoStep&) = delete;
    CUndoStep& operator=(const CUndoStep&) = delete;

    int caretX;
    int caretY;
    // When the step began, in the order of the document's steps (0 without one).
    std::uint64_t stamp = 0;

    CAnsiPage& Page() const { return page_; }
    bool IsEmpty() const { return blocks_.empty(); }
    const std::vector<UndoBlock>& Blocks() const { return blocks_; }
    // Saved cells, counting a cell saved twice twice.
    std::size_t CellCount() const;
    // Heap bytes the step holds for its cells and blocks.
    std::size_t StoredBytes() const {
        return storedBytes_ + blocks_.capacity() * sizeof(UndoBlock);
    }

  private:
    friend class CUndoLog;
    struct Chunk {
        std::unique_ptr<std::uint8_t[]> bytes;
        std::size_t size = 0;
        std::size_t used = 0;
    };
    // Saves the page's cells of `rect` (inside the page) as a block of their
    // own, or by growing the last block when `rect` continues it.
    void Record(const CellRect& rect, std::size_t firstGrowable);
    // Room for `n` bytes that stay where they are; the step owns them.
    std::uint8_t* Allocate(std::size_t n);
    bool TryExtend(UndoBlock& last, const CellRect& rect, bool uniform, std::uint8_t b,
                   packed::Attr a);
    // Exchanges the block's cells with the page's; may need room for the
    // page's cells (a rectangle that was alike and is no more).
    void SwapBlock(UndoBlock& block);

    std::vector<UndoBlock> blocks_;
    std::vector<Chunk> chunks_;
    std::size_t storedBytes_ = 0;
    CAnsiPage& page_;
};

class CUndoLog {
  public:
    explicit CUndoLog(CAnsiPage& page);
    ~CUndoLog();

    // Starts a step, or reuses the current one when it recorded nothing yet.
    CUndoStep& BeginStep(int caretX, int caretY);
    // A step at the caret host's caret (the page's own without a host).
    CUndoStep& BeginStepAtCaret();
    // Saves the cell as it is now; callers record before they change a cell.
    void RecordCell(int column, int row);
    // Saves a rectangle widened to whole characters at both edges.
    void RecordRect(int left, int top, int right, int bottom);
    // Saves exactly the cells of `rect` (clipped to the page), for edits that
    // never split a character (colours only, or whole rows).
    void RecordCells(const CellRect& rect);

    bool CanUndo() const { return current_ != -1; }
    bool CanRedo() const { return current_ < last_; }
    // Each answers the cells it changed (empty when there was nothing to do).
    // Either swaps the whole step or, when memory runs out, throws with the
    // page as it was.
    CellRect Undo();
    CellRect Redo();
    void Clear();

    // An edit that must complete or leave no trace. Between BeginEdit and
    // EndEdit the redo branch a new step discards is kept aside; RollBack
    // puts back every cell recorded since BeginEdit, the steps and the saved
    // position, and answers the cells it restored. Edits nest: only the
    // outermost pair counts.
    void BeginEdit();
    void EndEdit();
    CellRect RollBack();
    bool InEdit() const { return editDepth_ > 0; }

    // Number of steps applied: the undo position that saving remembers.
    int Position() const { return current_ + 1; }
    bool HasSteps() const { return last_ >= 0; }
    int StepCount() const { return static_cast<int>(steps_.size()); }
    int Current() const { return current_; }
    int Last() const { return last_; }
    const CUndoStep* CurrentStep() const {
        return current_ >= 0 ? steps_[current_].get() : nullptr;
    }
    // The step Redo would swap, or null.
    const CUndoStep* RedoStep() const { return CanRedo() ? steps_[current_ + 1].get() : nullptr; }
    // Forgets what could be redone, as a new step would (a step of the
    // document's own was made).
    void DropRedo();
    // Heap bytes held for saved cells across every step.
    std::size_t StoredBytes() const;

    // The caret that steps begin at and Swap exchanges with. Without a host
    // (no view, as in batch tools and tests) the page's own caret serves.
    void SetCaretHost(ICaretHost* host) { caretHost_ = host; }
    // The order this log's steps are stamped in; none leaves them unstamped.
    void SetOrder(IUndoOrder* order) { order_ = order; }

  private:
    // Undo walks a step's blocks backwards (the earliest saving of a cell
    // wins), redo forwards, each swapping in place.
    CellRect Swap(CUndoStep& step, bool backwards);
    void CaretOf(int& x, int& y) const;
    void SetCaret(int x, int y);
    void BeginStepIfNone();

    // What an edit in progress may have to put back.
    struct EditMark {
        int current = -1;
        int last = -1;
        int savedUndoCount = 0;
        std::size_t blocks = 0; // of the step current at BeginEdit
        std::size_t chunks = 0;
        std::size_t chunkUsed = 0;
        std::size_t storedBytes = 0;
        int caretX = 0;
        int caretY = 0;
        int stepsBegun = 0; // by the edit, each at the end of the list
    };

    CAnsiPage& page_;
    ICaretHost* caretHost_ = nullptr;
    IUndoOrder* order_ = nullptr;
    std::vector<std::unique_ptr<CUndoStep>> steps_;
    int current_ = -1;
    int last_ = -1;
    int editDepth_ = 0;
    EditMark mark_;
    // The redo branch a step begun inside an edit discarded.
    std::vector<std::unique_ptr<CUndoStep>> discarded_;
};
