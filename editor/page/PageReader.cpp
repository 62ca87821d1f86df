// Stretches after the first start with the attribute unknown: they carry a
// transfer (what their escapes do to whatever attribute came before) and
// note the cells written before their first reset. Once every stretch is
// read, the attributes are settled in order: each stretch's start is where
// the one before it ended. Which cells a line writes never depends on the
// attribute, so a stretch read again writes exactly the same cells.
#include "page/PageReader.h"

#include <algorithm>
#include <thread>
#include <vector>

#include "page/AnsiPage.h"

namespace {

constexpr int kMaxThreads = 4;

struct Stretch {
    std::size_t begin = 0, end = 0; // bytes of the text
    int row = 0;                    // its first line's row
    AttrTransfer state;             // at its start; at its end once read
    AttrFixups fixups;
};

int ThreadCount(int wanted) {
    if (wanted > 0) return wanted;
    const unsigned hw = std::thread::hardware_concurrency();
    return std::max(1, std::min<int>(kMaxThreads, static_cast<int>(hw)));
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

void ReadAnsiPage(CAnsiPage& page, std::string_view text, const AnsiLineMarks& marks,
                  int defaultHighlight, int threads, std::size_t parallelFrom) {
    if (!page.HasRows()) return;
    threads = ThreadCount(threads);
    // Stretches that start on a row of the page.
    std::vector<std::size_t> starts;
    const std::size_t count = marks.offsets.size();
    if (text.size() >= parallelFrom && threads > 1 && count > 1) {
        const std::size_t pieces = std::min<std::size_t>(threads, count);
        for (std::size_t k = 0; k < pieces; ++k) {
            const std::size_t mark = k * count / pieces;
            if (static_cast<long long>(mark) * marks.every >= page.Height()) break;
            starts.push_back(mark);
        }
    }
    if (starts.size() < 2) {
        ReadAnsi(page, 0, 0, text, false, kPasteAll, defaultHighlight);
        return;
    }

    std::vector<Stretch> stretches(starts.size());
    for (std::size_t k = 0; k < starts.size(); ++k) {
        Stretch& s = stretches[k];
        s.begin = marks.offsets[starts[k]];
        s.end = k + 1 < starts.size() ? marks.offsets[starts[k + 1]] : text.size();
        s.row = static_cast<int>(starts[k] * static_cast<std::size_t>(marks.every));
    }
    stretches[0].state = AttrTransfer::Known(page.AttrRow(0)[0]);

    std::vector<std::thread> workers;
    workers.reserve(stretches.size() - 1);
    for (std::size_t k = 1; k < stretches.size(); ++k)
        workers.emplace_back(ReadStretch, std::ref(page), text, std::ref(stretches[k]),
                             defaultHighlight);
    ReadStretch(page, text, stretches[0], defaultHighlight);
    for (std::thread& w : workers)
        w.join();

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
