// The clipboard's block work on a whole 512 x 2000 page: lifting it
// (Collect), the private format both ways, and placing it back with its undo
// records, beside a memcpy of the encoded bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "clipboard/ClipBlock.h"
#include "clipboard/PrivateFormat.h"
#include "page/AnsiPage.h"
#include "page/UndoLog.h"

namespace {

constexpr int kWidth = 512, kHeight = 2000;

CAnsiPage& Page() {
    static CAnsiPage page;
    if (!page.HasRows()) {
        page.Resize(kWidth, kHeight);
        std::mt19937 rng(7);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                CellAttr a;
                a.foreground = (x / 7 + y) % 8;
                a.background = (x / 13) % 4;
                if (x + 1 < kWidth && rng() % 6 == 0) {
                    page.SetCell(x, y, 0xcb, a);
                    page.SetCell(++x, y, 0xce, a);
                } else {
                    page.SetCell(x, y, static_cast<std::uint8_t>('a' + rng() % 26), a);
                }
            }
    }
    return page;
}

const CellRect kAll{0, 0, kWidth - 1, kHeight - 1};

void Cells(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}

void BM_Collect(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(CClipBlock::Collect(Page(), kAll));
    Cells(state);
}

void BM_Encode(benchmark::State& state) {
    const CClipBlock block = CClipBlock::Collect(Page(), kAll);
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string data = clipformat::EncodePrivate(block);
        bytes = data.size();
        benchmark::DoNotOptimize(data.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long long>(bytes));
    Cells(state);
}

void BM_Decode(benchmark::State& state) {
    const std::string data = clipformat::EncodePrivate(CClipBlock::Collect(Page(), kAll));
    for (auto _ : state)
        benchmark::DoNotOptimize(clipformat::DecodePrivate(data));
    state.SetBytesProcessed(state.iterations() * static_cast<long long>(data.size()));
    Cells(state);
}

void BM_PlaceWithUndo(benchmark::State& state) {
    const CClipBlock block = CClipBlock::Collect(Page(), kAll);
    CAnsiPage target;
    target.Resize(kWidth, kHeight);
    for (auto _ : state) {
        target.UndoLog().Clear();
        target.UndoLog().BeginStep(0, 0);
        benchmark::DoNotOptimize(block.Place(target, 0, 0));
    }
    Cells(state);
}

void BM_MemcpyOfEncodedBytes(benchmark::State& state) {
    const std::string data = clipformat::EncodePrivate(CClipBlock::Collect(Page(), kAll));
    std::vector<char> copy(data.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), data.data(), data.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long long>(data.size()));
}

} // namespace

BENCHMARK(BM_Collect)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Encode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Decode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlaceWithUndo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemcpyOfEncodedBytes)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
