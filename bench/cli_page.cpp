// The stages of `cellscribe-cli convert` and `export-page` in-process, on the
// page compare.sh uses (512 x 65504 cells, 46 MB): measuring the text and
// reading it into a page that already exists, on one thread and shared out
// on a few; opening it as a document (a fresh page); and writing the page
// and the document in pieces to a sink that only counts them. Times on a
// few threads are wall-clock times. A text twice as tall as the tallest page
// is opened too: only the rows the page keeps are measured and read.
#include <benchmark/benchmark.h>

#include <string>

#include "document/CellscribeDoc.h"
#include "document/PageText.h"
#include "page/AnsiPage.h"
#include "page/AnsiReader.h"
#include "page/PageReader.h"
#include "tools/PageRows.h"
#include "workers/Workers.h"

namespace {

const std::string& Text() {
    static const std::string text = benchpage::PageText(512, 65503);
    return text;
}

const std::string& OverLongText() {
    static const std::string text = benchpage::PageText(512, 2 * CCellscribeDoc::kMaxPageHeight);
    return text;
}

DocumentOptions Autosize() {
    DocumentOptions o;
    o.autoSizeNotCe3Doc = true;
    return o;
}

const CCellscribeDoc& OpenedDocument() {
    static const CCellscribeDoc* doc = [] {
        auto* d = new CCellscribeDoc;
        d->OpenFromBytes(Text(), Autosize(), nullptr);
        return d;
    }();
    return *doc;
}

void BM_MeasurePage(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(MeasureAnsi(Text(), CCellscribeDoc::kMaxPageHeight));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * Text().size());
}

void BM_ReadPage(benchmark::State& state) {
    const AnsiExtent extent = MeasureAnsi(Text());
    CAnsiPage page;
    page.Resize(extent.columns, extent.rows);
    for (auto _ : state) {
        ReadAnsi(page, 0, 0, Text(), false, kPasteAll, 0);
        benchmark::DoNotOptimize(page.TextRow(0));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * Text().size());
}

// The text holds fewer rows than the tallest page: the document measures it whole.
void BM_MeasurePageShared(benchmark::State& state) {
    AnsiLineMarks marks;
    for (auto _ : state)
        benchmark::DoNotOptimize(MeasureAnsiPage(Text(), marks));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * Text().size());
}

void BM_ReadPageShared(benchmark::State& state) {
    AnsiLineMarks marks;
    const AnsiExtent extent = MeasureAnsiPage(Text(), marks);
    CAnsiPage page;
    page.Resize(extent.columns, extent.rows);
    for (auto _ : state) {
        ReadAnsiPage(page, Text(), marks, 0);
        benchmark::DoNotOptimize(page.TextRow(0));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * Text().size());
}

void BM_OpenPage(benchmark::State& state) {
    for (auto _ : state) {
        CCellscribeDoc doc;
        doc.OpenFromBytes(Text(), Autosize(), nullptr);
        benchmark::DoNotOptimize(doc.Page(0).TextRow(0));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * Text().size());
}

// Bytes processed are those of the whole text, of which half lie past the page.
void BM_OpenOverLongPage(benchmark::State& state) {
    for (auto _ : state) {
        CCellscribeDoc doc;
        doc.OpenFromBytes(OverLongText(), Autosize(), nullptr);
        benchmark::DoNotOptimize(doc.Page(0).TextRow(0));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * OverLongText().size());
}

void BM_WritePageText(benchmark::State& state) {
    const CCellscribeDoc& doc = OpenedDocument();
    std::size_t bytes = 0;
    const PieceSink count = [&](std::string_view piece) {
        bytes += piece.size();
        return true;
    };
    for (auto _ : state)
        WritePageAnsiText(doc, 0, AnsiOutputOptions(), static_cast<int>(state.range(0)), count);
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
}

void BM_WriteDocument(benchmark::State& state) {
    const CCellscribeDoc& doc = OpenedDocument();
    std::size_t bytes = 0;
    const PieceSink count = [&](std::string_view piece) {
        bytes += piece.size();
        return true;
    };
    for (auto _ : state)
        doc.SaveToSink(AnsiOutputOptions(), count);
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
}

} // namespace

BENCHMARK(BM_MeasurePage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MeasurePageShared)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadPageShared)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OpenPage)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OpenOverLongPage)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WritePageText)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WriteDocument)->Unit(benchmark::kMillisecond)->UseRealTime();
// The workers cellscribe-cli allows itself; the editor stays on one thread.
int main(int argc, char** argv) {
    workers::Allow(0);
    Text(); // made once before timing starts
    OverLongText();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
