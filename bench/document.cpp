// Opening and saving documents: a 1000-frame 80 x 24 animation and one
// 512 x 4000 page, beside a memcpy of the same bytes. After the benchmarks
// the open time of a 10x larger input is printed as a ratio (linear ~ 10).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "document/CellscribeDoc.h"

namespace {

void Fill(CCellscribeDoc& doc, int frames, int width, int height) {
    DocumentOptions o;
    o.pageWidth = width;
    o.pageHeight = height;
    doc.NewDocument(o);
    while (doc.FrameCount() < frames)
        doc.InsertFrames(std::min(512, frames - doc.FrameCount()), true, false);
    std::mt19937 rng(42);
    for (int f = 0; f < doc.FrameCount(); ++f) {
        CAnsiPage& page = doc.Page(f);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                CellAttr a;
                // Runs of a colour, as pictures have them.
                a.foreground = (x / 7 + y) % 8;
                a.background = (x / 13) % 4;
                a.bold = (x / 5) % 2;
                if (x + 1 < width && rng() % 6 == 0) {
                    page.SetCell(x, y, 0xcb, a);
                    page.SetCell(++x, y, 0xce, a);
                } else {
                    page.SetCell(x, y, static_cast<std::uint8_t>('a' + rng() % 26), a);
                }
            }
    }
}

std::string Bytes(int frames, int width, int height) {
    CCellscribeDoc doc;
    Fill(doc, frames, width, height);
    return doc.SaveToBytes(AnsiOutputOptions());
}

struct Case {
    int frames, width, height;
};
const Case kCases[] = {{1000, 80, 24}, {1, 512, 4000}};

void BM_Open(benchmark::State& state) {
    const Case c = kCases[state.range(0)];
    const std::string bytes = Bytes(c.frames, c.width, c.height);
    for (auto _ : state) {
        CCellscribeDoc doc;
        bool ok = doc.OpenFromBytes(bytes, DocumentOptions(), nullptr);
        benchmark::DoNotOptimize(ok);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * bytes.size());
    state.SetLabel(std::to_string(c.frames) + " x " + std::to_string(c.width) + "x" +
                   std::to_string(c.height) + ", " + std::to_string(bytes.size() >> 10) + " KB");
}

void BM_Save(benchmark::State& state) {
    const Case c = kCases[state.range(0)];
    CCellscribeDoc doc;
    Fill(doc, c.frames, c.width, c.height);
    std::size_t size = 0;
    for (auto _ : state) {
        std::string bytes = doc.SaveToBytes(AnsiOutputOptions());
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * size);
}

void BM_MemcpyBaseline(benchmark::State& state) {
    const Case c = kCases[state.range(0)];
    const std::string bytes = Bytes(c.frames, c.width, c.height);
    std::vector<char> to(bytes.size());
    for (auto _ : state) {
        std::memcpy(to.data(), bytes.data(), bytes.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * bytes.size());
}

BENCHMARK(BM_Open)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Save)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemcpyBaseline)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

double BestOpenSeconds(const std::string& bytes) {
    double best = 1e9;
    for (int i = 0; i < 5; ++i) {
        auto t0 = std::chrono::steady_clock::now();
        CCellscribeDoc doc;
        doc.OpenFromBytes(bytes, DocumentOptions(), nullptr);
        best = std::min(
            best, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    return best;
}

void PrintScaling() {
    struct Pair {
        const char* name;
        Case small, large;
    } pairs[] = {{"frames 100 -> 1000 (80x24)", {100, 80, 24}, {1000, 80, 24}},
                 {"rows 400 -> 4000 (512 wide)", {1, 512, 400}, {1, 512, 4000}}};
    for (const Pair& p : pairs) {
        double a = BestOpenSeconds(Bytes(p.small.frames, p.small.width, p.small.height));
        double b = BestOpenSeconds(Bytes(p.large.frames, p.large.width, p.large.height));
        std::printf("open scaling, %s: %.2f ms -> %.2f ms, ratio %.2f (linear: 10)\n", p.name,
                    a * 1e3, b * 1e3, b / a);
    }
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintScaling();
    return 0;
}
