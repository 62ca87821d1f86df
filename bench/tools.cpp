// The fill bucket on a 512 x 2000 page: the whole page in one region, and a
// comb whose region winds through every column (the case that would recurse
// deepest), each with its undo records, beside a memcpy of the page's
// attribute bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "document/CellscribeDoc.h"
#include "page/AnsiPage.h"
#include "page/UndoLog.h"
#include "tools/FloodFill.h"

namespace {

constexpr int kWidth = 512;
constexpr int kHeight = 2000;

struct Page {
    CCellscribeDoc doc;
    Page(bool comb) {
        DocumentOptions o;
        o.pageWidth = kWidth;
        o.pageHeight = kHeight;
        doc.NewDocument(o);
        if (!comb) return;
        CellAttr wall;
        wall.background = 1;
        for (int x = 1; x < kWidth; x += 2)
            for (int y = 1; y < kHeight; ++y)
                doc.CurrentPage().SetAttr(x, y, wall);
    }
};

void Fill(benchmark::State& state, bool comb) {
    Page page(comb);
    CAnsiPage& p = page.doc.CurrentPage();
    CellAttr a;
    int colour = 2;
    for (auto _ : state) {
        // Alternate colours so that every run fills the same region anew.
        a.background = colour;
        colour = colour == 2 ? 3 : 2;
        p.UndoLog().BeginStep(0, 0);
        benchmark::DoNotOptimize(FloodFill(p, 0, kHeight - 1, false, a));
        state.PauseTiming();
        p.UndoLog().Clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * (comb ? kWidth / 2 * kHeight : kWidth * kHeight));
}

void BM_FillWholePage(benchmark::State& state) {
    Fill(state, false);
}
void BM_FillComb(benchmark::State& state) {
    Fill(state, true);
}

void BM_MemcpyAttributes(benchmark::State& state) {
    std::vector<std::uint16_t> from(kWidth * kHeight, 7), to(kWidth * kHeight);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size() * sizeof(from[0]));
        benchmark::DoNotOptimize(to.data());
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}

BENCHMARK(BM_FillWholePage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillComb)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemcpyAttributes)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
