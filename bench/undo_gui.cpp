// The editor's fill, Ctrl+A Delete and their undo and redo on a blank
// 512 x 65535 page, through the editing session and a shown view, each
// timed to the end of the repaint that follows it; the fill also on a page
// of letters, whose cells differ and are kept 3 bytes each. Counters: each phase in
// milliseconds, the resident memory the step added (MiB) and the highest
// resident memory seen while undoing and redoing, above that after the edit.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

#include "command/CommandIds.h"
#include "document/CellscribeDoc.h"
#include "page/AnsiPage.h"
#include "session/EditSession.h"
#include "session/SelectionCommands.h"
#include "settings/OptionsModel.h"
#include "view/CellscribeView.h"
#include "view/ViewClipboard.h"

namespace {

constexpr int kWidth = 512;
constexpr int kHeight = 65535;

double StatusMiB(const char* key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::size_t n = std::strlen(key);
    while (std::getline(in, line))
        if (line.compare(0, n, key) == 0) return std::atof(line.c_str() + n) / 1024.0;
    return 0;
}
double RssMiB() {
    return StatusMiB("VmRSS:");
}
double PeakMiB() {
    return StatusMiB("VmHWM:");
}
// Starts the peak anew from the present resident size.
void ResetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

struct Editor {
    CCellscribeDoc doc;
    COptionsModel options;
    std::unique_ptr<CCellscribeView> view;
    explicit Editor(bool letters) {
        doc.ResizeAll(kWidth, kHeight);
        if (letters)
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < kWidth; ++x)
                    doc.CurrentPage().TextRow(y)[x] = static_cast<std::uint8_t>('a' + (x * 7) % 26);
        view = std::make_unique<CCellscribeView>(doc, options);
        view->resize(1200, 800);
        view->show();
        view->repaint();
    }
    CEditSession& Session() { return view->Session(); }
};

using Clock = std::chrono::steady_clock;

// Runs `what`, then the repaint, and answers the milliseconds both took.
template <typename F> double Timed(Editor& e, F what) {
    const auto start = Clock::now();
    what();
    e.view->repaint();
    QApplication::processEvents();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Phases {
    double edit = 0, undo = 0, redo = 0, added = 0, undoPeak = 0;
};

template <typename F> void Run(benchmark::State& state, F edit, bool letters = false) {
    Editor e(letters);
    Phases sum;
    int runs = 0;
    for (auto _ : state) {
        const double before = RssMiB();
        Phases p;
        p.edit = Timed(e, [&] { edit(e); });
        const double after = RssMiB();
        p.added = after - before;
        ResetPeak();
        p.undo = Timed(e, [&] { e.view->Undo(); });
        p.redo = Timed(e, [&] { e.view->Redo(); });
        p.undoPeak = PeakMiB() - after;
        // Back to the blank page, and no history, for the next run.
        e.view->Undo();
        e.doc.CurrentPage().UndoLog().Clear();
        sum.edit += p.edit;
        sum.undo += p.undo;
        sum.redo += p.redo;
        sum.added += p.added;
        sum.undoPeak += p.undoPeak;
        ++runs;
    }
    state.counters["edit_ms"] = sum.edit / runs;
    state.counters["undo_ms"] = sum.undo / runs;
    state.counters["redo_ms"] = sum.redo / runs;
    state.counters["added_MiB"] = sum.added / runs;
    state.counters["undo_peak_MiB"] = sum.undoPeak / runs;
}

int gColour = 2;

void Fill(Editor& e) {
    CEditSession& s = e.Session();
    s.SelectTool(cmd::ToolFill);
    CellAttr a = s.CurrentAttr();
    a.background = gColour;
    gColour = gColour == 2 ? 3 : 2;
    s.SetCurrentAttr(a);
    s.PointerPress(kWidth / 2, kHeight / 2, 0);
    s.PointerRelease(kWidth / 2, kHeight / 2, 0);
}

void BM_EditorFill(benchmark::State& state) {
    Run(state, Fill);
}

void BM_EditorFillLetters(benchmark::State& state) {
    Run(state, Fill, true);
}

void BM_EditorSelectAllDelete(benchmark::State& state) {
    Run(state, [](Editor& e) {
        e.Session().SelectTool(CEditSession::kPointerTool);
        e.view->Clipboard().Commands().SelectAll();
        e.view->Clipboard().Commands().Delete();
    });
}

BENCHMARK(BM_EditorFill)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_EditorSelectAllDelete)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_EditorFillLetters)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
