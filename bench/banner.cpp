// Banner composition: characters composed per second for texts of growing
// length, to show the cost stays linear in the text (each glyph touches only
// the ends of the rows), and font loading for a font of the shipped size.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <string>

#include "core/BannerCompose.h"
#include "core/BannerFont.h"

namespace {

// A 6-row font of printable ASCII, each glyph 8 cells wide with ragged edges,
// about the size of the converted FIGlet fonts.
const std::string& FontText() {
    static const std::string text = [] {
        std::mt19937 rng(7);
        std::string t = "; bench\r\n[##]\r\n[setting]\r\nfontheight=6\r\n";
        for (int code = 32; code <= 126; ++code) {
            const std::string c(1, static_cast<char>(code));
            t += "[" + banner::GlyphSectionName(c) + "]\r\n";
            for (int r = 0; r < 6; ++r) {
                const int lead = static_cast<int>(rng() % 3), trail = static_cast<int>(rng() % 3);
                std::string row = std::string(lead, ' ') + std::string(8 - lead - trail, '/') +
                                  std::string(trail, ' ');
                if (code == ' ') row = "####";
                t += "|" + row + "|\r\n";
            }
        }
        return t;
    }();
    return text;
}

std::string Text(std::size_t length) {
    std::mt19937 rng(11);
    std::string t;
    for (std::size_t i = 0; i < length; ++i)
        t.push_back(static_cast<char>(' ' + rng() % 95));
    return t;
}

void BM_Compose(benchmark::State& state) {
    banner::CBannerFont font;
    font.Parse(FontText());
    const std::string text = Text(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(banner::ComposeBanner(font, text, 1));
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_Compose)->RangeMultiplier(10)->Range(10, 100000)->Complexity(benchmark::oN);

// The baseline: copying as many bytes as the composition of the same text makes.
void BM_MemcpyResult(benchmark::State& state) {
    banner::CBannerFont font;
    font.Parse(FontText());
    const std::string result =
        banner::ComposeBanner(font, Text(static_cast<std::size_t>(state.range(0))), 1);
    std::string copy(result.size(), '\0');
    for (auto _ : state) {
        std::memcpy(copy.data(), result.data(), result.size());
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_MemcpyResult)->Arg(10000);

void BM_LoadFont(benchmark::State& state) {
    for (auto _ : state) {
        banner::CBannerFont font;
        benchmark::DoNotOptimize(font.Parse(FontText()));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long long>(FontText().size()));
}
BENCHMARK(BM_LoadFont);

} // namespace

BENCHMARK_MAIN();
