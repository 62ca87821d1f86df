// Throughput of the optimiser and the HTML converter on a 10 MB board-style
// text, beside a plain memcpy of the same bytes.
#include "EscapeOptimiser.h"
#include "HtmlConverter.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <string>

namespace {

// Rows of blocks and Chinese characters, every colour change written in full,
// padded rows and resets, as pictures on the boards are saved.
const std::string& BoardText() {
    static const std::string text = [] {
        std::mt19937 rng(42);
        const char* glyphs[] = {"\xa8\x80", "\xa8\x7b", "\xa8\x88",
                                "\xd6\xd0", "\xce\xc4", "\xa1\xf1"};
        std::string t;
        t.reserve(10u << 20);
        while (t.size() < (10u << 20)) {
            int x = 0;
            while (x < 76) {
                t += "\x1b[0;" + std::string(rng() % 2 ? "1;" : "") + (rng() % 9 == 0 ? "5;" : "") +
                     std::to_string(30 + rng() % 8) + ";" + std::to_string(40 + rng() % 4) + "m";
                const int n = 1 + static_cast<int>(rng() % 6);
                for (int i = 0; i < n; ++i, x += 2)
                    t += glyphs[rng() % 6];
                if (rng() % 3 == 0) {
                    t += "\x1b[0;37;40m    ";
                    x += 4;
                }
            }
            t += "\x1b[0;37;40m      \x1b[m\r\n";
        }
        return t;
    }();
    return text;
}

void BM_Memcpy(benchmark::State& state) {
    const std::string& in = BoardText();
    std::string out(in.size(), '\0');
    for (auto _ : state) {
        std::memcpy(&out[0], in.data(), in.size());
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(in.size()));
}

void BM_OptimiseText(benchmark::State& state) {
    const std::string& in = BoardText();
    int passes = 0;
    std::size_t after = 0;
    for (auto _ : state) {
        std::string text = in;
        const slim::OptimiseStats stats = slim::OptimiseText(text);
        passes = stats.passes;
        after = stats.lengthAfter;
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(in.size()));
    state.counters["passes"] = passes;
    state.counters["kept%"] = 100.0 * double(after) / double(in.size());
}

void BM_OptimisePass(benchmark::State& state) {
    const std::string& in = BoardText();
    for (auto _ : state)
        benchmark::DoNotOptimize(slim::OptimisePass(in));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(in.size()));
}

void BM_ConvertToHtml(benchmark::State& state) {
    const std::string& in = BoardText();
    for (auto _ : state)
        benchmark::DoNotOptimize(slim::ConvertToHtml(in, 18));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(in.size()));
}

} // namespace

BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OptimiseText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OptimisePass)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvertToHtml)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
