#include "page/UndoLog.h"

#include "page/AnsiPage.h"

CUndoStep& CUndoLog::BeginStep(int caretX, int caretY) {
    if (current_ >= 0 && steps_[current_]->records.empty()) {
        CUndoStep& reused = *steps_[current_];
        reused.caretX = caretX;
        reused.caretY = caretY;
        return reused;
    }
    ++current_;
    steps_.resize(current_); // discards the redo branch
    last_ = current_;
    // A save made on the discarded branch can never be reached again.
    if (page_.savedUndoCount > current_) page_.savedUndoCount = -1;
    steps_.push_back(std::make_unique<CUndoStep>(page_, caretX, caretY));
    return *steps_.back();
}

void CUndoLog::RecordCell(int column, int row) {
    if (!page_.Contains(column, row)) return;
    if (current_ == -1) {
        int x, y;
        CaretOf(x, y);
        BeginStep(x, y);
    }
    UndoRecord r;
    r.column = column;
    r.row = row;
    r.attr = page_.Attr(column, row);
    r.byte = page_.Byte(column, row);
    steps_[current_]->records.push_back(r);
}

void CUndoLog::RecordRect(int left, int top, int right, int bottom) {
    for (int row = top; row <= bottom; ++row) {
        if (left > 0 && page_.IsLeadCell(left - 1, row)) RecordCell(left - 1, row);
        for (int column = left; column <= right; ++column)
            RecordCell(column, row);
        if (page_.IsLeadCell(right, row)) RecordCell(right + 1, row);
    }
}

CellRect CUndoLog::Undo() {
    if (!CanUndo()) return {};
    const CellRect changed = Swap(*steps_[current_]);
    --current_;
    return changed;
}

CellRect CUndoLog::Redo() {
    if (!CanRedo()) return {};
    ++current_;
    return Swap(*steps_[current_]);
}

CellRect CUndoLog::Swap(CUndoStep& step) {
    std::vector<UndoRecord>& records = step.records;
    if (records.empty()) return {};
    CellRect changed;
    std::vector<UndoRecord> snapshot(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        snapshot[i] = records[i];
        if (page_.Contains(records[i].column, records[i].row)) {
            snapshot[i].attr = page_.Attr(records[i].column, records[i].row);
            snapshot[i].byte = page_.Byte(records[i].column, records[i].row);
        }
    }
    // Backwards, so that the earliest record of a cell (its state before the step) wins.
    for (std::size_t i = records.size(); i-- > 0;) {
        const UndoRecord& r = records[i];
        if (!page_.Contains(r.column, r.row)) continue;
        page_.SetCell(r.column, r.row, r.byte, r.attr);
        changed = changed.United(CellRect::Cell(r.column, r.row));
    }
    records.swap(snapshot);

    int x, y;
    CaretOf(x, y);
    SetCaret(step.caretX, step.caretY);
    step.caretX = x;
    step.caretY = y;
    if (caretHost_) caretHost_->UpdateCaret();
    return changed;
}

void CUndoLog::Clear() {
    // The history that led to the saved position is gone; only an untouched
    // log or a position never saved can still match the file.
    if (page_.savedUndoCount != 0) page_.savedUndoCount = -1;
    steps_.clear();
    current_ = last_ = -1;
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
