// The animation bar of a 500-frame 80 x 24 animation: after each scroll the
// visible thumbnails are painted, as a paint event would; the time is
// reported per thumbnail.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "animation/FrameRows.h"
#include "document/CellscribeDoc.h"
#include "frame/AnimateList.h"
#include "page/AnsiPage.h"
#include "render/ViewFonts.h"
#include "settings/OptionsModel.h"

namespace {

constexpr int kFrames = 500;
// A viewport of 120 pixels shows rows of 72 pixels.
const QSize kViewportSize(120, 700);

struct Setup {
    CCellscribeDoc doc;
    COptionsModel options;
    std::unique_ptr<CAnimateList> list;
};

std::unique_ptr<Setup> Make() {
    auto s = std::make_unique<Setup>();
    s->doc.InsertFrames(kFrames - 1, true, false);
    static const char text[] = "Cellscribe \xd6\xd0\xce\xc4 ANSI \xbb\xad\xb0\xe5 ";
    const int len = sizeof text - 1;
    for (int f = 0; f < kFrames; ++f) {
        CAnsiPage& page = s->doc.Page(f);
        for (int r = 0; r < page.Height(); ++r)
            for (int c = 0; c + 1 < page.Width(); ++c) {
                CellAttr a;
                a.foreground = (f + r + c / 5) % 8;
                a.background = (r / 3 + c / 7) % 8;
                a.underline = (c / 13) % 2;
                page.SetCell(c, r, static_cast<std::uint8_t>(text[(f + r * 7 + c) % len]), a);
            }
    }
    s->list = std::make_unique<CAnimateList>(s->doc, s->options);
    s->list->resize(kViewportSize);
    s->list->show();
    QApplication::processEvents();
    s->list->resize(kViewportSize + (s->list->size() - s->list->viewport()->size()));
    QApplication::processEvents();
    s->list->Reload(false);
    return s;
}

// Made on first use and gone before the QApplication is.
std::unique_ptr<Setup> g_setup;

void BM_PaintVisibleThumbnailsAfterScroll(benchmark::State& state) {
    if (!g_setup) g_setup = Make();
    Setup* s = g_setup.get();
    CAnimateList& list = *s->list;
    QWidget* viewport = list.viewport();
    QImage image(viewport->size(), QImage::Format_ARGB32_Premultiplied);
    QScrollBar* bar = list.verticalScrollBar();
    const int rowHeight = list.RowHeight();
    if (rowHeight <= 0) {
        state.SkipWithError("the bar has no rows");
        return;
    }
    // Rows that meet the viewport, the partly visible last one included.
    const int visible = (viewport->height() + rowHeight - 1) / rowHeight;
    int position = 0;
    for (auto _ : state) {
        position = (position + 37) % (bar->maximum() + 1);
        bar->setValue(position);
        viewport->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["rowHeight"] = rowHeight;
    state.counters["thumbnails"] = visible;
    state.counters["per_thumbnail_us"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * visible,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                           benchmark::Counter::OneK::kIs1000);
}
BENCHMARK(BM_PaintVisibleThumbnailsAfterScroll)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    InstallFontSubstitutions();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_setup.reset();
    return 0;
}
