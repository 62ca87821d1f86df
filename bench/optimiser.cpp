// Throughput of the optimiser and the HTML converter on a 10 MB board-style
// text, beside a plain memcpy of the same bytes. The converter runs three
// ways: the whole page into one buffer (the window's way), streamed through
// one reused piece buffer on one thread, and in parts on 1, 2 and 4 worker
// threads (the command line's way for a large text, timed by the wall
// clock); both streamed ways hand their pieces to a sink that discards them.
#include "EscapeOptimiser.h"
#include "HtmlConverter.h"
#include "HtmlParallel.h"
#include "HtmlStream.h"
#include "OptimiserPassParts.h"
#include "ResultSink.h"
#include "SgrRewriteMemo.h"
#include "../tests/optimiser/BoardText.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <string>

namespace {

// Ten megabytes of board-style rows: 76 columns, four backgrounds, some blinking.
const std::string& BoardText() {
    static const std::string text = slimtest::BoardText(42, 0, {76, 4, 9}, 10u << 20);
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

// The whole page built into one buffer, kept across runs.
void BM_ConvertToHtmlInto(benchmark::State& state) {
    const std::string& in = BoardText();
    slim::ByteBuffer out;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            slim::ConvertToHtmlInto(in, 18, slim::TerminalStart::Board, out).data());
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(in.size()));
}

// A sink that only takes the pieces: the converter's own cost, without the
// kernel's copy of the page.
class DiscardSink final : public slim::IResultSink {
  public:
    bool Write(std::string_view bytes) override {
        benchmark::DoNotOptimize(bytes.data());
        return true;
    }
    bool Finish(std::string&) override { return true; }
    void Abandon() override {}
};

// The converter as the command line runs it: the page streamed a piece at a
// time through one reused piece buffer, so it never lives whole in memory.
void BM_ConvertToHtmlStream(benchmark::State& state) {
    const std::string& in = BoardText();
    slim::ByteBuffer piece;
    DiscardSink sink;
    for (auto _ : state)
        benchmark::DoNotOptimize(slim::ConvertToHtmlStream(in, 18, slim::TerminalStart::Board,
                                                           std::size_t(-1), sink, piece));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(in.size()));
}

// The same page converted in parts by Arg(0) worker threads, as the command
// line converts a large text.
void BM_ConvertToHtmlParallel(benchmark::State& state) {
    const std::string& in = BoardText();
    slim::ByteBuffer piece;
    DiscardSink sink;
    const slim::HtmlParallelShape shape =
        slim::HtmlShapeFor(in.size(), static_cast<unsigned>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(slim::ConvertToHtmlParallel(in, 18, slim::TerminalStart::Board,
                                                             std::size_t(-1), sink, piece, shape));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(in.size()));
}

// A later pass of the command: its memo of rewrites filled by the passes before.
void BM_OptimisePassIntoWarmMemo(benchmark::State& state) {
    const std::string& in = BoardText();
    slim::ByteBuffer out;
    slim::SgrRewriteMemo memo;
    for (auto _ : state) {
        slim::OptimisePassInto(in, out, slim::TerminalStart::Board, memo);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(in.size()));
}

// One pass as the optimiser's command runs it: between two buffers kept across passes.
void BM_OptimisePassInto(benchmark::State& state) {
    const std::string& in = BoardText();
    slim::ByteBuffer out;
    for (auto _ : state) {
        slim::OptimisePassInto(in, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(in.size()));
}

// One pass shared out in parts on Arg(0) threads, as the command line runs
// a large text's passes; the parts' memos and outputs kept across runs, as
// across the passes of one text. Timed by the wall clock.
void BM_OptimisePassParts(benchmark::State& state) {
    const std::string& in = BoardText();
    slim::ByteBuffer out;
    slim::PassPartsWork work;
    const int threads = static_cast<int>(state.range(0));
    for (auto _ : state) {
        slim::RunPassInParts(in, out, slim::TerminalStart::Board, threads, work);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(in.size()));
}

} // namespace

BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OptimiseText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OptimisePass)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OptimisePassInto)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OptimisePassIntoWarmMemo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OptimisePassParts)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_ConvertToHtml)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvertToHtmlInto)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvertToHtmlStream)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvertToHtmlParallel)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_MAIN();
