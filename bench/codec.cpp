// Throughput of the ANSI reader and writer against a memcpy of the same bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "page/AnsiPage.h"
#include "page/AnsiReader.h"
#include "page/AnsiWriter.h"

namespace {

// A page with a colour change on most cells (three in five) and some Chinese text.
void FillColourful(CAnsiPage& page, unsigned seed) {
    std::mt19937 rng(seed);
    CellAttr a;
    for (int y = 0; y < page.Height(); ++y) {
        for (int x = 0; x < page.Width(); ++x) {
            if (rng() % 5 < 3) {
                a.foreground = static_cast<int>(rng() % 8);
                a.background = static_cast<int>(rng() % 8);
                a.bold = static_cast<int>(rng() % 2);
            }
            std::uint8_t b = static_cast<std::uint8_t>('A' + rng() % 26);
            if (x + 1 < page.Width() && rng() % 4 == 0) {
                page.SetCell(x, y, 0xD6, a);
                page.SetCell(++x, y, 0xD0, a);
                continue;
            }
            page.SetCell(x, y, b, a);
        }
    }
}

const std::string& TenMegabyteText() {
    static const std::string text = [] {
        CAnsiPage page;
        page.Resize(512, 1200);
        FillColourful(page, 1);
        std::string t;
        while (t.size() < 10u << 20)
            t += WriteAnsi(page, 0, 0, 511, 1199, true, {});
        return t;
    }();
    return text;
}

const std::vector<std::string>& AnimationFrames() {
    static const std::vector<std::string> frames = [] {
        std::vector<std::string> f;
        CAnsiPage page;
        page.Resize(80, 24);
        for (int i = 0; i < 1000; ++i) {
            FillColourful(page, 100 + i);
            f.push_back(WriteAnsi(page, 0, 0, 79, 23, true, {}));
        }
        return f;
    }();
    return frames;
}

void BM_MemcpyBaseline(benchmark::State& state) {
    const std::string& text = TenMegabyteText();
    std::string copy(text.size(), '\0');
    for (auto _ : state) {
        std::memcpy(&copy[0], text.data(), text.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * text.size());
}

// The same copy over a buffer far larger than the caches: what the memory
// itself delivers, for reading the figures above on machines with less cache.
void BM_MemcpyBaselineOutOfCache(benchmark::State& state) {
    const std::size_t size = std::size_t(512) << 20;
    std::string from(size, 'x');
    std::string to(size, '\0');
    for (auto _ : state) {
        std::memcpy(&to[0], from.data(), size);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * size);
}

void BM_ReadAnsi10MB(benchmark::State& state) {
    const std::string& text = TenMegabyteText();
    const AnsiExtent extent = MeasureAnsi(text);
    CAnsiPage page;
    page.Resize(512, extent.rows);
    for (auto _ : state) {
        ReadAnsi(page, 0, 0, text, false, kPasteAll, 0);
        benchmark::DoNotOptimize(page.TextRow(0));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * text.size());
}

void BM_WriteAnsi10MB(benchmark::State& state) {
    const std::string& text = TenMegabyteText();
    const AnsiExtent extent = MeasureAnsi(text);
    CAnsiPage page;
    page.Resize(512, extent.rows);
    ReadAnsi(page, 0, 0, text, false, kPasteAll, 0);
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string out = WriteAnsi(page, 0, 0, 511, extent.rows - 1, true, {});
        bytes = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * bytes);
}

void BM_ReadAnimation1000Frames(benchmark::State& state) {
    const auto& frames = AnimationFrames();
    CAnsiPage page;
    page.Resize(80, 24);
    std::size_t bytes = 0;
    for (const auto& f : frames)
        bytes += f.size();
    for (auto _ : state) {
        for (const auto& f : frames)
            ReadAnsi(page, 0, 0, f, false, kPasteAll, 0);
        benchmark::DoNotOptimize(page.TextRow(0));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * bytes);
}

void BM_WriteAnimation1000Frames(benchmark::State& state) {
    const auto& frames = AnimationFrames();
    std::vector<std::unique_ptr<CAnsiPage>> pages;
    for (const auto& f : frames) {
        pages.push_back(std::make_unique<CAnsiPage>());
        pages.back()->Resize(80, 24);
        ReadAnsi(*pages.back(), 0, 0, f, false, kPasteAll, 0);
    }
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        for (const auto& p : pages) {
            std::string out = WriteAnsi(*p, 0, 0, 79, 23, true, {});
            bytes += out.size();
            benchmark::DoNotOptimize(out.data());
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * bytes);
}

} // namespace

BENCHMARK(BM_MemcpyBaseline);
BENCHMARK(BM_MemcpyBaselineOutOfCache);
BENCHMARK(BM_ReadAnsi10MB);
BENCHMARK(BM_WriteAnsi10MB);
BENCHMARK(BM_ReadAnimation1000Frames);
BENCHMARK(BM_WriteAnimation1000Frames);
BENCHMARK_MAIN();
