// Paint cost must not grow with the page: the same 1200 x 800 viewport of an
// 80 x 24 page and of a 512 x 65535 page, both full of coloured text.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <memory>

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
    return s;
}

double Paint(benchmark::State& state, Setup& s) {
    for (auto _ : state) {
        QImage image = s.view->RenderPagePixels(s.area);
        benchmark::DoNotOptimize(image.constBits());
    }
    return 0;
}

void BM_PaintSmallPage(benchmark::State& state) {
    static std::unique_ptr<Setup> s = Make(80, 24);
    Paint(state, *s);
}
void BM_PaintHugePage(benchmark::State& state) {
    static std::unique_ptr<Setup> s = Make(512, 65535);
    Paint(state, *s);
}
BENCHMARK(BM_PaintSmallPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintHugePage)->Unit(benchmark::kMillisecond);

// Prints the ratio of the two mean times after the run.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.run_name.function_name == "BM_PaintSmallPage") small_ = r.GetAdjustedRealTime();
            if (r.run_name.function_name == "BM_PaintHugePage") huge_ = r.GetAdjustedRealTime();
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        if (small_ > 0 && huge_ > 0)
            std::printf("paint ratio huge/small page: %.2f (goal: at most 1.3)\n", huge_ / small_);
    }

  private:
    double small_ = 0, huge_ = 0;
};

} // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    InstallFontSubstitutions();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
