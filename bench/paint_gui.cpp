// Paint cost must not grow with the page: the same 1200 x 800 viewport of an
// 80 x 24 page and of a 512 x 65535 page, both full of coloured text, each
// with the grid on (grid:1, the default) and off (grid:0).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <unistd.h>

#include "document/CellscribeDoc.h"
#include "page/AnsiPage.h"
#include "settings/OptionsModel.h"
#include "view/CellscribeView.h"
#include "render/ViewFonts.h"

namespace {

constexpr int kCellWidth = 15; // 80 columns fill the 1200-pixel viewport
const QSize kViewport(1200, 800);

struct Setup {
    CCellscribeDoc doc;
    COptionsModel options;
    std::unique_ptr<CCellscribeView> view;
    QRect area;
};

std::unique_ptr<Setup> Make(int width, int height) {
    auto s = std::make_unique<Setup>();
    s->doc.ResizeAll(width, height);
    CAnsiPage& page = s->doc.CurrentPage();
    // Letters and ideographs with a colour change every few cells.
    static const char text[] =
        "Cellscribe \xd6\xd0\xce\xc4 ANSI \xbb\xad\xb0\xe5 \xa8\x80\xa8\x84 ";
    const int len = sizeof text - 1;
    for (int r = 0; r < height; ++r) {
        for (int c = 0; c + 1 < width; ++c) {
            CellAttr a;
            a.foreground = (r + c / 5) % 8;
            a.background = (r / 3 + c / 7) % 8;
            a.bold = (c / 11) % 2;
            page.SetCell(c, r, static_cast<std::uint8_t>(text[(r * 7 + c) % len]), a);
        }
    }
    s->options.SetInt("CanvasMode", 3);
    s->options.SetInt("FixGridSize", kCellWidth);
    s->options.SetInt("ShowGrid", 1);
    s->view = std::make_unique<CCellscribeView>(s->doc, s->options);
    s->view->resize(kViewport);
    s->view->RecalcLayout(0, 0, true);
    // The middle of the page, so the large one is not helped by its first rows.
    const int pageHeightPx = height * 2 * kCellWidth;
    const int top = std::max(0, (pageHeightPx - kViewport.height()) / 2);
    s->area = QRect(QPoint(0, top), kViewport);
    // One paint before timing: faces and glyphs are looked up on first use,
    // which would count against whichever benchmark runs first.
    s->view->RenderPagePixels(s->area);
    return s;
}

// Both pages are made before any timing starts: filling the large one
// touches a hundred megabytes, whose after-effects must not land in a run.
std::unique_ptr<Setup> gSmall, gHuge;

void Paint(benchmark::State& state, Setup& s) {
    const int grid = state.range(0) != 0 ? 1 : 0;
    s.options.SetInt("ShowGrid", grid);
    if (s.options->ShowGrid != grid) state.SkipWithError("the grid option did not take");
    for (auto _ : state) {
        QImage image = s.view->RenderPagePixels(s.area);
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_PaintSmallPage(benchmark::State& state) {
    Paint(state, *gSmall);
}
void BM_PaintHugePage(benchmark::State& state) {
    Paint(state, *gHuge);
}
BENCHMARK(BM_PaintSmallPage)->ArgName("grid")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintHugePage)->ArgName("grid")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// Prints the ratios of the mean times after the run: grid on to grid off for
// each page, and the huge page to the small one. Under
// --benchmark_repetitions only the "mean" aggregate rows count; without it
// the single rows do.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    using ConsoleReporter::ConsoleReporter;
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            const bool aggregate = r.run_type == Run::RT_Aggregate;
            if (aggregate && r.aggregate_name != "mean") continue;
            if (!aggregate && r.repetitions > 1) continue;
            const int page = r.run_name.function_name == "BM_PaintHugePage" ? 1 : 0;
            const int grid = r.run_name.args == "grid:1" ? 1 : 0;
            mean_[page][grid] = r.GetAdjustedRealTime();
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        static const char* const kPages[] = {"small 80 x 24", "huge 512 x 65535"};
        for (int page = 0; page < 2; ++page)
            if (mean_[page][0] > 0 && mean_[page][1] > 0)
                std::printf("grid on/off, %s page: %.3f / %.3f ms = %.2f (goal: at most 1.5)\n",
                            kPages[page], mean_[page][1], mean_[page][0],
                            mean_[page][1] / mean_[page][0]);
        if (mean_[0][1] > 0 && mean_[1][1] > 0)
            std::printf("paint ratio huge/small page, grid on: %.2f (goal: at most 1.3)\n",
                        mean_[1][1] / mean_[0][1]);
    }

  private:
    double mean_[2][2] = {}; // [page][grid]
};

} // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    InstallFontSubstitutions();
    benchmark::Initialize(&argc, argv);
    // Colours only on a terminal, so the lines read cleanly from a file or pipe.
    RatioReporter reporter(isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_Defaults
                                                 : benchmark::ConsoleReporter::OO_None);
    gSmall = Make(80, 24);
    gHuge = Make(512, 65535);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    gSmall.reset();
    gHuge.reset();
    benchmark::Shutdown();
    return 0;
}
