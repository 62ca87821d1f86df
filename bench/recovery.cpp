// Recovery copies of a 512 x 65535 page: what the window thread spends on a
// snapshot (the rows typed into since the last copy; the whole page after a
// save, a new page size or the first copy) and what the worker spends
// writing the copy.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <string>
#include <unistd.h>

#include "document/CellscribeDoc.h"
#include "recovery/RecoverySnapshot.h"

namespace {

constexpr int kWidth = 512, kHeight = 65535;

CCellscribeDoc& BigDocument() {
    static CCellscribeDoc* doc = [] {
        auto* d = new CCellscribeDoc;
        DocumentOptions o;
        o.pageWidth = kWidth;
        o.pageHeight = kHeight;
        d->NewDocument(o);
        CAnsiPage& page = d->Page(0);
        std::mt19937 rng(7);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; x += 1 + int(rng() % 4)) {
                CellAttr a = CellAttr::Reset(0);
                a.foreground = std::uint8_t((x / 9 + y) % 8);
                a.background = std::uint8_t((x / 17) % 4);
                page.SetCell(x, y, std::uint8_t('a' + rng() % 26), a);
            }
        return d;
    }();
    return *doc;
}

// Typing: one cell changed and its row marked, then the snapshot brought up to date.
void BM_SnapshotAfterTyping(benchmark::State& state) {
    CCellscribeDoc& doc = BigDocument();
    CRecoverySnapshot snapshot;
    snapshot.Take(doc);
    std::mt19937 rng(1);
    for (auto _ : state) {
        const int row = int(rng() % kHeight);
        doc.Page(0).SetCell(int(rng() % kWidth), row, 'x', CellAttr::Reset(0));
        snapshot.MarkRows(0, row, row);
        benchmark::DoNotOptimize(snapshot.Take(doc));
    }
}
BENCHMARK(BM_SnapshotAfterTyping)->Unit(benchmark::kMicrosecond);

// After a save or a change of the frames: the kept snapshot copied whole.
void BM_SnapshotWhole(benchmark::State& state) {
    CCellscribeDoc& doc = BigDocument();
    CRecoverySnapshot snapshot;
    snapshot.Take(doc);
    for (auto _ : state) {
        snapshot.MarkAll();
        benchmark::DoNotOptimize(snapshot.Take(doc));
    }
}
BENCHMARK(BM_SnapshotWhole)->Unit(benchmark::kMillisecond);

// The first copy of a run: the snapshot's pages are made, then filled.
void BM_SnapshotFirst(benchmark::State& state) {
    CCellscribeDoc& doc = BigDocument();
    for (auto _ : state) {
        CRecoverySnapshot snapshot;
        benchmark::DoNotOptimize(snapshot.Take(doc));
        state.PauseTiming();
        snapshot = CRecoverySnapshot();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SnapshotFirst)->Unit(benchmark::kMillisecond)->Iterations(3);

// The worker's part: the copy written atomically.
void BM_WriteCopy(benchmark::State& state) {
    CCellscribeDoc& doc = BigDocument();
    CRecoverySnapshot snapshot;
    snapshot.Take(doc);
    const std::string path = "/tmp/bench_recovery_" + std::to_string(getpid()) + ".recovery";
    for (auto _ : state) {
        std::string error;
        if (!snapshot.WriteFile(path, {"/tmp/big.ced", 1, FileKind::Document, true},
                                AnsiOutputOptions(), &error))
            state.SkipWithError(error.c_str());
    }
    std::remove(path.c_str());
}
BENCHMARK(BM_WriteCopy)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
