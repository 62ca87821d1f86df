#include "page/UndoLog.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "file/HugePages.h"
#include "page/AnsiPage.h"

namespace {

constexpr std::size_t kCellBytes = 3;
// Chunks of saved cells grow from small (a keystroke) to this size; a
// rectangle larger than it gets a chunk of its own size. Large chunks are
// backed by huge pages where the kernel can, so filling them costs few faults.
constexpr std::size_t kFirstChunk = 256;
constexpr std::size_t kLargestChunk = std::size_t(16) << 20;

// Room for `more` elements, grown by half at least: reserving exactly one
// more each time would copy the whole vector on every addition.
template <typename V> void ReserveMore(V& v, std::size_t more) {
    const std::size_t need = v.size() + more;
    if (need > v.capacity()) v.reserve(std::max(need, v.capacity() + v.capacity() / 2 + 4));
}

// True when every cell of `r` holds the byte and attribute of its first cell.
bool IsUniform(const CAnsiPage& page, const CellRect& r, std::uint8_t& byte, packed::Attr& attr) {
    byte = page.TextRow(r.top)[r.left];
    attr = page.AttrRow(r.top)[r.left];
    const std::size_t n = static_cast<std::size_t>(r.Width());
    const std::uint8_t* firstText = page.TextRow(r.top) + r.left;
    const packed::Attr* firstAttrs = page.AttrRow(r.top) + r.left;
    // A row equal to itself moved by one cell is one value throughout, and
    // every other row the same as the first: memcmp is the fastest way to say so.
    if (n > 1 && (std::memcmp(firstText, firstText + 1, n - 1) != 0 ||
                  std::memcmp(firstAttrs, firstAttrs + 1, (n - 1) * sizeof(packed::Attr)) != 0))
        return false;
    for (int y = r.top + 1; y <= r.bottom; ++y) {
        if (std::memcmp(page.TextRow(y) + r.left, firstText, n) != 0 ||
            std::memcmp(page.AttrRow(y) + r.left, firstAttrs, n * sizeof(packed::Attr)) != 0)
            return false;
    }
    return true;
}

void SaveCells(const CAnsiPage& page, const CellRect& r, std::uint8_t* out) {
    const std::size_t n = static_cast<std::size_t>(r.Width());
    for (int y = r.top; y <= r.bottom; ++y) {
        const std::uint8_t* text = page.TextRow(y) + r.left;
        const packed::Attr* attrs = page.AttrRow(y) + r.left;
        for (std::size_t i = 0; i < n; ++i) {
            out[0] = text[i];
            out[1] = static_cast<std::uint8_t>(attrs[i] & 0xff);
            out[2] = static_cast<std::uint8_t>(attrs[i] >> 8);
            out += kCellBytes;
        }
    }
}

void FillCells(CAnsiPage& page, const CellRect& r, std::uint8_t byte, packed::Attr attr) {
    const std::size_t n = static_cast<std::size_t>(r.Width());
    for (int y = r.top; y <= r.bottom; ++y) {
        std::memset(page.TextRow(y) + r.left, byte, n);
        std::fill_n(page.AttrRow(y) + r.left, n, attr);
    }
}

void PutCells(CAnsiPage& page, const CellRect& r, const std::uint8_t* in) {
    const std::size_t n = static_cast<std::size_t>(r.Width());
    for (int y = r.top; y <= r.bottom; ++y) {
        std::uint8_t* text = page.TextRow(y) + r.left;
        packed::Attr* attrs = page.AttrRow(y) + r.left;
        for (std::size_t i = 0; i < n; ++i) {
            text[i] = in[0];
            attrs[i] = static_cast<packed::Attr>(in[1] | (in[2] << 8));
            in += kCellBytes;
        }
    }
}

void ExchangeCells(CAnsiPage& page, const CellRect& r, std::uint8_t* saved) {
    const std::size_t n = static_cast<std::size_t>(r.Width());
    for (int y = r.top; y <= r.bottom; ++y) {
        std::uint8_t* text = page.TextRow(y) + r.left;
        packed::Attr* attrs = page.AttrRow(y) + r.left;
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint8_t b = text[i];
            const packed::Attr a = attrs[i];
            text[i] = saved[0];
            attrs[i] = static_cast<packed::Attr>(saved[1] | (saved[2] << 8));
            saved[0] = b;
            saved[1] = static_cast<std::uint8_t>(a & 0xff);
            saved[2] = static_cast<std::uint8_t>(a >> 8);
            saved += kCellBytes;
        }
    }
}

// Writes the saved cells back without keeping the page's: for taking back
// an edit that did not complete.
void RestoreBlock(CAnsiPage& page, const UndoBlock& block) {
    if (block.cells)
        PutCells(page, block.rect, block.cells);
    else
        FillCells(page, block.rect, block.byte, block.attr);
}

} // namespace

// --- CUndoStep ---------------------------------------------------------------------------

std::size_t CUndoStep::CellCount() const {
    std::size_t n = 0;
    for (const UndoBlock& b : blocks_)
        n += b.CellCount();
    return n;
}

std::uint8_t* CUndoStep::Allocate(std::size_t n) {
    if (!chunks_.empty()) {
        Chunk& last = chunks_.back();
        if (last.size - last.used >= n) {
            std::uint8_t* p = last.bytes.get() + last.used;
            last.used += n;
            return p;
        }
    }
    const std::size_t grown =
        chunks_.empty() ? kFirstChunk : std::min(kLargestChunk, chunks_.back().size * 2);
    const std::size_t size = std::max(n, grown);
    ReserveMore(chunks_, 1);
    Chunk chunk;
    chunk.bytes.reset(new std::uint8_t[size]);
    file::AdviseHugePages(chunk.bytes.get(), size);
    chunk.size = size;
    chunk.used = n;
    storedBytes_ += size;
    chunks_.push_back(std::move(chunk));
    return chunks_.back().bytes.get();
}

bool CUndoStep::TryExtend(UndoBlock& last, const CellRect& r, bool uniform, std::uint8_t b,
                          packed::Attr a) {
    const CellRect& l = last.rect;
    const bool sameColumns = r.left == l.left && r.right == l.right;
    const bool oneRow = r.top == r.bottom && l.top == l.bottom && r.top == l.top;
    const bool below = sameColumns && r.top == l.bottom + 1;
    const bool above = sameColumns && r.bottom == l.top - 1;
    const bool after = oneRow && r.left == l.right + 1;
    const bool before = oneRow && r.right == l.left - 1;
    if (!last.cells) {
        if (!uniform || b != last.byte || a != last.attr) return false;
        if (!(below || above || after || before)) return false;
        last.rect = last.rect.United(r);
        return true;
    }
    // Saved cells are row by row, so only what follows them can be appended.
    if (!(below || after) || chunks_.empty()) return false;
    Chunk& chunk = chunks_.back();
    std::uint8_t* end = last.cells + last.CellCount() * kCellBytes;
    const std::size_t need =
        static_cast<std::size_t>(r.Width()) * static_cast<std::size_t>(r.Height()) * kCellBytes;
    if (end != chunk.bytes.get() + chunk.used || chunk.size - chunk.used < need) return false;
    SaveCells(page_, r, end);
    chunk.used += need;
    last.rect = last.rect.United(r);
    return true;
}

void CUndoStep::Record(const CellRect& r, std::size_t firstGrowable) {
    std::uint8_t byte;
    packed::Attr attr;
    const bool uniform = IsUniform(page_, r, byte, attr);
    if (blocks_.size() > firstGrowable && TryExtend(blocks_.back(), r, uniform, byte, attr)) return;
    // Everything that can fail comes before the block is added.
    ReserveMore(blocks_, 1);
    UndoBlock block;
    block.rect = r;
    block.byte = byte;
    block.attr = attr;
    if (!uniform) {
        block.cells = Allocate(block.CellCount() * kCellBytes);
        SaveCells(page_, r, block.cells);
    }
    blocks_.push_back(block);
}

void CUndoStep::SwapBlock(UndoBlock& block) {
    if (block.cells) return ExchangeCells(page_, block.rect, block.cells);
    std::uint8_t byte;
    packed::Attr attr;
    if (IsUniform(page_, block.rect, byte, attr)) {
        FillCells(page_, block.rect, block.byte, block.attr);
        block.byte = byte;
        block.attr = attr;
        return;
    }
    std::uint8_t* saved = Allocate(block.CellCount() * kCellBytes);
    SaveCells(page_, block.rect, saved);
    FillCells(page_, block.rect, block.byte, block.attr);
    block.cells = saved;
}

// --- CUndoLog ----------------------------------------------------------------------------

CUndoLog::CUndoLog(CAnsiPage& page) : page_(page) {}

CUndoLog::~CUndoLog() = default;

CUndoStep& CUndoLog::BeginStep(int caretX, int caretY) {
    if (current_ >= 0 && steps_[current_]->IsEmpty()) {
        CUndoStep& reused = *steps_[current_];
        reused.caretX = caretX;
        reused.caretY = caretY;
        if (order_) reused.stamp = order_->StepBegun();
        return reused;
    }
    // Everything that can fail comes first, so a failure leaves the log as it was.
    auto step = std::make_unique<CUndoStep>(page_, caretX, caretY);
    const std::size_t keep = static_cast<std::size_t>(current_ + 1);
    if (keep + 1 > steps_.size()) ReserveMore(steps_, keep + 1 - steps_.size());
    if (editDepth_ > 0) {
        // Inside an edit the redo branch waits until the edit completes.
        ReserveMore(discarded_, steps_.size() - keep);
        for (std::size_t i = keep; i < steps_.size(); ++i)
            discarded_.push_back(std::move(steps_[i]));
    }
    steps_.resize(keep);
    if (order_) step->stamp = order_->StepBegun();
    steps_.push_back(std::move(step));
    if (editDepth_ > 0) ++mark_.stepsBegun;
    ++current_;
    last_ = current_;
    // A save made on the discarded branch can never be reached again.
    if (page_.savedUndoCount > current_) page_.savedUndoCount = -1;
    return *steps_.back();
}

CUndoStep& CUndoLog::BeginStepAtCaret() {
    int x, y;
    CaretOf(x, y);
    return BeginStep(x, y);
}

void CUndoLog::BeginStepIfNone() {
    // A step made before one of the document's own steps stays what it was
    // then: cells recorded now begin a step of their own.
    if (current_ != -1 && !(order_ && steps_[current_]->stamp < order_->ClosedBefore())) return;
    int x, y;
    CaretOf(x, y);
    BeginStep(x, y);
}

void CUndoLog::RecordCells(const CellRect& rect) {
    const CellRect r = rect.Intersected(CellRect{0, 0, page_.Width() - 1, page_.Height() - 1});
    if (r.IsEmpty()) return;
    BeginStepIfNone();
    const bool markedStep = editDepth_ > 0 && current_ == mark_.current;
    steps_[current_]->Record(r, markedStep ? mark_.blocks : 0);
}

void CUndoLog::RecordCell(int column, int row) {
    if (!page_.Contains(column, row)) return;
    RecordCells(CellRect::Cell(column, row));
}

void CUndoLog::RecordRect(int left, int top, int right, int bottom) {
    const CellRect r = CellRect{left, top, right, bottom}.Intersected(
        CellRect{0, 0, page_.Width() - 1, page_.Height() - 1});
    if (r.IsEmpty()) return;
    // One rectangle wide enough for every row: a cell saved that the edit
    // leaves alone comes back as it is.
    CellRect wide = r;
    for (int row = r.top; row <= r.bottom; ++row) {
        if (r.left > 0 && page_.IsLeadCell(r.left - 1, row)) wide.left = r.left - 1;
        if (page_.IsLeadCell(r.right, row)) wide.right = r.right + 1;
    }
    RecordCells(wide);
}

CellRect CUndoLog::Undo() {
    if (!CanUndo()) return {};
    const CellRect changed = Swap(*steps_[current_], true);
    --current_;
    return changed;
}

CellRect CUndoLog::Redo() {
    if (!CanRedo()) return {};
    const CellRect changed = Swap(*steps_[current_ + 1], false);
    ++current_;
    return changed;
}

CellRect CUndoLog::Swap(CUndoStep& step, bool backwards) {
    std::vector<UndoBlock>& blocks = step.blocks_;
    if (blocks.empty()) return {};
    // Swapping in place is its own inverse; the order alternates so that
    // the cells a step saved twice come back right in both directions.
    const std::size_t n = blocks.size();
    auto at = [&](std::size_t k) -> UndoBlock& { return blocks[backwards ? n - 1 - k : k]; };
    std::size_t done = 0;
    try {
        for (; done < n; ++done)
            step.SwapBlock(at(done));
    } catch (...) {
        // Out of room for a rectangle that is no longer alike: swap back
        // what was swapped (that needs no room) and leave the page as it was.
        while (done-- > 0)
            step.SwapBlock(at(done));
        throw;
    }
    CellRect changed;
    for (const UndoBlock& b : blocks)
        changed = changed.United(b.rect);

    int x, y;
    CaretOf(x, y);
    SetCaret(step.caretX, step.caretY);
    step.caretX = x;
    step.caretY = y;
    if (caretHost_) caretHost_->UpdateCaret();
    return changed;
}

void CUndoLog::DropRedo() {
    if (!CanRedo() || editDepth_ > 0) return;
    steps_.resize(static_cast<std::size_t>(current_ + 1));
    last_ = current_;
    if (page_.savedUndoCount > current_ + 1) page_.savedUndoCount = -1;
}

void CUndoLog::Clear() {
    // The history that led to the saved position is gone; only an untouched
    // log or a position never saved can still match the file.
    if (page_.savedUndoCount != 0) page_.savedUndoCount = -1;
    steps_.clear();
    discarded_.clear();
    current_ = last_ = -1;
    // An edit still open can only take back what it records from here on.
    mark_ = EditMark{};
    mark_.savedUndoCount = page_.savedUndoCount;
}

void CUndoLog::BeginEdit() {
    if (editDepth_++ > 0) return;
    mark_ = EditMark{};
    mark_.current = current_;
    mark_.last = last_;
    mark_.savedUndoCount = page_.savedUndoCount;
    if (current_ >= 0) {
        const CUndoStep& step = *steps_[current_];
        mark_.blocks = step.blocks_.size();
        mark_.chunks = step.chunks_.size();
        mark_.chunkUsed = step.chunks_.empty() ? 0 : step.chunks_.back().used;
        mark_.storedBytes = step.storedBytes_;
        mark_.caretX = step.caretX;
        mark_.caretY = step.caretY;
    }
}

void CUndoLog::EndEdit() {
    if (editDepth_ == 0 || --editDepth_ > 0) return;
    discarded_.clear();
}

CellRect CUndoLog::RollBack() {
    if (editDepth_ == 0) return {};
    if (--editDepth_ > 0) return {}; // the outermost edit takes everything back
    CellRect restored;
    auto restore = [&](const std::vector<UndoBlock>& blocks, std::size_t from) {
        for (std::size_t i = blocks.size(); i-- > from;) {
            RestoreBlock(page_, blocks[i]);
            restored = restored.United(blocks[i].rect);
        }
    };
    // Steps begun by the edit, newest first; they are the last ones.
    for (int i = 0; i < mark_.stepsBegun && !steps_.empty(); ++i) {
        restore(steps_.back()->blocks_, 0);
        steps_.pop_back();
    }
    if (mark_.current >= 0 && static_cast<std::size_t>(mark_.current) < steps_.size()) {
        CUndoStep& step = *steps_[mark_.current];
        restore(step.blocks_, mark_.blocks);
        step.blocks_.resize(std::min(step.blocks_.size(), mark_.blocks));
        step.chunks_.resize(std::min(step.chunks_.size(), mark_.chunks));
        if (!step.chunks_.empty()) step.chunks_.back().used = mark_.chunkUsed;
        step.storedBytes_ = mark_.storedBytes;
        step.caretX = mark_.caretX;
        step.caretY = mark_.caretY;
    }
    // The vector held these steps before, so it has the room for them again.
    for (auto& step : discarded_)
        steps_.push_back(std::move(step));
    discarded_.clear();
    current_ = mark_.current;
    last_ = mark_.last;
    page_.savedUndoCount = mark_.savedUndoCount;
    return restored;
}

std::size_t CUndoLog::StoredBytes() const {
    std::size_t n = steps_.capacity() * sizeof(steps_[0]);
    for (const auto& step : steps_)
        n += sizeof(CUndoStep) + step->StoredBytes();
    return n;
}

void CUndoLog::CaretOf(int& x, int& y) const {
    if (caretHost_) {
        x = caretHost_->CaretX();
        y = caretHost_->CaretY();
    } else {
        x = page_.caretX;
        y = page_.caretY;
    }
}

void CUndoLog::SetCaret(int x, int y) {
    if (caretHost_)
        caretHost_->SetCaretPosition(x, y);
    else {
        page_.caretX = x;
        page_.caretY = y;
    }
}
