#include "tools/FloodFill.h"

#include <vector>

#include "page/AnsiPage.h"
#include "page/PackedAttr.h"
#include "page/UndoLog.h"

namespace {

int ValueOf(const CellAttr& a, bool foregroundMode) {
    return foregroundMode ? a.foreground + 8 * (a.bold ? 1 : 0) : a.background;
}

// A cell's value for the fill, or -1 for a cell that never belongs, read
// from the packed form: the walk asks this several times a cell.
template <bool kForeground> int ValueOf(packed::Attr p, std::uint8_t byte) {
    if (!kForeground) return (p & packed::kBackgroundMask) >> packed::kBackgroundShift;
    if (byte == ' ') return -1;
    return static_cast<int>((p & packed::kForegroundMask) >> packed::kForegroundShift) +
           ((p & packed::kBold) ? 8 : 0);
}

// Where a run was found: its cells [x, knownRight] known to belong and, in
// the row it came from (y - dy), the run already filled there, which need
// not be looked at again.
struct Seed {
    int x, knownRight, y;
    int parentLeft, parentRight;
    int dy;
};

template <bool kForeground> class CFloodWalk {
  public:
    CFloodWalk(CAnsiPage& page, int from, int to) : page_(page), from_(from), to_(to) {}

    CellRect Run(int column, int row) {
        CUndoLog& undo = page_.UndoLog();
        CellRect changed;
        pending_.push_back({column, column, row, column + 1, column, 0});
        while (!pending_.empty()) {
            const Seed s = pending_.back();
            pending_.pop_back();
            // A run filled since covers the seed's cell too, so while that
            // still belongs, so do the others it was found with.
            if (!Matches(s.x, s.y)) continue;
            int left = s.x, right = s.knownRight;
            while (left > 0 && Matches(left - 1, s.y))
                --left;
            while (right + 1 < page_.Width() && Matches(right + 1, s.y))
                ++right;
            undo.RecordCells(CellRect{left, s.y, right, s.y});
            Change(s.y, left, right);
            changed = changed.United(CellRect{left, s.y, right, s.y});
            // Back towards the row the run was found from, only outside the
            // part filled there; then onwards (pushed last, so walked first,
            // continuing the saved rectangle).
            const int back = s.y - s.dy;
            if (s.dy != 0 && back >= 0 && back < page_.Height()) {
                QueueRuns(left, s.parentLeft - 1, back, left, right, -s.dy);
                QueueRuns(s.parentRight + 1, right, back, left, right, -s.dy);
            }
            if (s.dy == 0) {
                if (s.y > 0) QueueRuns(left, right, s.y - 1, left, right, -1);
                if (s.y + 1 < page_.Height()) QueueRuns(left, right, s.y + 1, left, right, 1);
            } else if (s.y + s.dy >= 0 && s.y + s.dy < page_.Height()) {
                QueueRuns(left, right, s.y + s.dy, left, right, s.dy);
            }
        }
        return changed;
    }

  private:
    bool Matches(int x, int y) const {
        return ValueOf<kForeground>(page_.AttrRow(y)[x], page_.TextRow(y)[x]) == from_;
    }

    void Change(int y, int left, int right) {
        packed::Attr* attrs = page_.AttrRow(y);
        for (int i = left; i <= right; ++i) {
            packed::Attr p = attrs[i];
            if (kForeground) {
                p = packed::WithForeground(p, static_cast<unsigned>(to_ % 8));
                p = static_cast<packed::Attr>(to_ >= 8 ? (p | packed::kBold)
                                                       : (p & ~packed::kBold));
            } else {
                p = packed::WithBackground(p, static_cast<unsigned>(to_));
            }
            attrs[i] = p;
        }
    }

    // Cells of [from, to] in row y that belong.
    int CountMatches(int y, int from, int to) const {
        int n = 0;
        for (int x = from; x <= to; ++x)
            n += Matches(x, y);
        return n;
    }

    // Queues the first cell of each run of matching cells in [from, to] of
    // row y, found from the run [runLeft, runRight] of row y - dy.
    void QueueRuns(int from, int to, int y, int runLeft, int runRight, int dy) {
        if (from > to) return;
        // Mostly a row belongs wholly (one run) or not at all: counting,
        // a simple loop, says which without walking the runs.
        const int count = CountMatches(y, from, to);
        if (count == 0) return;
        if (count == to - from + 1) return pending_.push_back({from, to, y, runLeft, runRight, dy});
        int start = -1;
        for (int x = from; x <= to; ++x) {
            const bool m = Matches(x, y);
            if (m && start < 0) start = x;
            if (!m && start >= 0) {
                pending_.push_back({start, x - 1, y, runLeft, runRight, dy});
                start = -1;
            }
        }
        if (start >= 0) pending_.push_back({start, to, y, runLeft, runRight, dy});
    }

    CAnsiPage& page_;
    const int from_;
    const int to_;
    std::vector<Seed> pending_;
};

} // namespace

CellRect FloodFill(CAnsiPage& page, int column, int row, bool foregroundMode,
                   const CellAttr& attr) {
    if (!page.Contains(column, row)) return {};
    const packed::Attr start = page.AttrRow(row)[column];
    const std::uint8_t startByte = page.Byte(column, row);
    const int from =
        foregroundMode ? ValueOf<true>(start, startByte) : ValueOf<false>(start, startByte);
    const int to = ValueOf(attr, foregroundMode);
    if (from < 0 || from == to) return {};
    // A changed cell has the new value, which never matches again: no visited set.
    if (foregroundMode) return CFloodWalk<true>(page, from, to).Run(column, row);
    return CFloodWalk<false>(page, from, to).Run(column, row);
}
