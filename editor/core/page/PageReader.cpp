// Stretches after the first start with the attribute unknown: they carry a
// transfer (what their escapes do to whatever attribute came before) and
// note the cells written before their first reset. Once every stretch is
// read, the attributes are settled in order: each stretch's start is where
// the one before it ended. Which cells a line writes never depends on the
// attribute, so a stretch read again writes exactly the same cells.
#include "page/PageReader.h"

#include <algorithm>
#include <vector>

#include "page/AnsiPage.h"
#include "workers/Workers.h"

namespace {

struct Stretch {
    std::size_t begin = 0, end = 0; // bytes of the text
    int row = 0;                    // its first line's row
    AttrTransfer state;             // at its start; at its end once read
    AttrFixups fixups;
};

int ThreadCount(int wanted) {
    return wanted > 0 ? wanted : workers::Allowed();
}

bool SharesOut(std::string_view text, const PageReadPlan& plan) {
    return !text.empty() && text.size() >= plan.parallelFrom && ThreadCount(plan.threads) >= 2;
}

// Runs job(k) for k in 0..count-1, job(0) on the calling thread; see
// workers::RunShares.
template <typename Job> void RunAll(std::size_t count, const Job& job) {
    workers::RunShares(static_cast<int>(count), [&](int k) { job(static_cast<std::size_t>(k)); });
}

void ReadStretch(CAnsiPage& page, std::string_view text, Stretch& s, int defaultHighlight) {
    try {
        ReadAnsiFrom(page, 0, s.row, text.substr(s.begin, s.end - s.begin), false, kPasteAll,
                     defaultHighlight, s.state, &s.fixups);
    } catch (...) {
        // Out of memory for the notes: read again on the calling thread.
        s.fixups.overflowed = true;
    }
}

} // namespace

std::size_t AnsiRowsEnd(std::string_view text, int maxRows) {
    // A text of n bytes holds at most n + 1 lines.
    if (maxRows < 1 || text.size() < static_cast<std::size_t>(maxRows))
        return std::string_view::npos;
    std::size_t lf = std::string_view::npos;
    for (int rows = 0; rows < maxRows; ++rows) {
        lf = text.find('\n', lf + 1);
        if (lf == std::string_view::npos) break;
    }
    return lf;
}

AnsiExtent MeasureAnsiPage(std::string_view text, AnsiLineMarks& marks, const PageReadPlan& plan) {
    marks.clear();
    if (!SharesOut(text, plan)) return MeasureAnsi(text);
    const int threads = ThreadCount(plan.threads);
    // Stretches end after a line end near equal shares of the bytes.
    std::vector<std::size_t> starts{0};
    for (int k = 1; k < threads; ++k) {
        const std::size_t from = std::max(starts.back(), text.size() * k / threads);
        const std::size_t lf = text.find('\n', from);
        if (lf == std::string_view::npos || lf + 1 >= text.size()) break;
        if (lf + 1 > starts.back()) starts.push_back(lf + 1);
    }
    if (starts.size() < 2) return MeasureAnsi(text);
    auto piece = [&](std::size_t k) {
        const std::size_t end = k + 1 < starts.size() ? starts[k + 1] : text.size();
        return text.substr(starts[k], end - starts[k]);
    };
    std::vector<AnsiExtent> extents(starts.size());
    // A stretch whose measure fails (out of memory for a TAB line) is
    // measured again on the calling thread, where a failure is the caller's.
    std::vector<char> measured(starts.size(), 0);
    RunAll(starts.size(), [&](std::size_t k) {
        try {
            extents[k] = MeasureAnsi(piece(k));
            measured[k] = 1;
        } catch (...) {
        }
    });
    for (std::size_t k = 0; k < starts.size(); ++k)
        if (!measured[k]) extents[k] = MeasureAnsi(piece(k));

    // Each stretch but the last ends with a line end, after which its own
    // measure counts one empty line more; that line is the next stretch's first.
    AnsiExtent total{1, 0};
    for (std::size_t k = 0; k < starts.size(); ++k) {
        marks.push_back({starts[k], total.rows});
        total.rows += extents[k].rows - (k + 1 < starts.size() ? 1 : 0);
        total.columns = std::max(total.columns, extents[k].columns);
    }
    return total;
}

AnsiExtent MeasureAnsiPage(std::string_view text, int maxRows, AnsiLineMarks& marks,
                           const PageReadPlan& plan) {
    // On one thread the measure stops at the limit by itself.
    if (maxRows < 1 || !SharesOut(text, plan)) {
        marks.clear();
        return MeasureAnsi(text, maxRows);
    }
    return MeasureAnsiPage(text.substr(0, AnsiRowsEnd(text, maxRows)), marks, plan);
}

void ReadAnsiPage(CAnsiPage& page, std::string_view text, const AnsiLineMarks& marks,
                  int defaultHighlight) {
    if (!page.HasRows()) return;
    // Stretches that start on a row of the page.
    std::size_t count = 0;
    while (count < marks.size() && marks[count].row < page.Height())
        ++count;
    if (count < 2) {
        ReadAnsi(page, 0, 0, text, false, kPasteAll, defaultHighlight);
        return;
    }

    std::vector<Stretch> stretches(count);
    for (std::size_t k = 0; k < count; ++k) {
        Stretch& s = stretches[k];
        s.begin = marks[k].offset;
        s.end = k + 1 < marks.size() ? marks[k + 1].offset : text.size();
        s.row = marks[k].row;
    }
    stretches[0].state = AttrTransfer::Known(page.AttrRow(0)[0]);
    RunAll(count, [&](std::size_t k) { ReadStretch(page, text, stretches[k], defaultHighlight); });

    packed::Attr attr = stretches[0].state.set; // known from the start
    for (std::size_t k = 1; k < stretches.size(); ++k) {
        Stretch& s = stretches[k];
        if (s.fixups.overflowed) {
            AttrTransfer known = AttrTransfer::Known(attr);
            ReadAnsiFrom(page, 0, s.row, text.substr(s.begin, s.end - s.begin), false, kPasteAll,
                         defaultHighlight, known, nullptr);
            attr = known.set;
            continue;
        }
        for (const AttrFixup& f : s.fixups.list) {
            const packed::Attr a = f.transfer.Apply(attr);
            std::fill(page.AttrRow(f.row) + f.x0, page.AttrRow(f.row) + f.x1, a);
        }
        attr = s.state.Apply(attr);
    }
}
