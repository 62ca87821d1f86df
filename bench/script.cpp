// Cost of a script's call into the object model: a direct C++ call, the same
// call late-bound by name through the automation ABI, from JScript through
// its proxies, and an event fired into a JScript handler.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "dispatch/Call.h"
#include "script/CScriptHost.h"
#include "script/TypeLibrary.h"
#include "document/CellscribeDoc.h"
#include "jscript/EditorEngines.h"
#include "session/EditSession.h"

namespace {

class QuietUi : public script::IScriptHostUi {
  public:
    void ShowError(const std::string&) override { benchmark::DoNotOptimize(this); }
    void ShowScriptError(const std::string&) override { benchmark::DoNotOptimize(this); }
    int MessageBox(const std::string&, const std::string&, int) override { return 1; }
    std::optional<std::string> InputBox(const script::InputBoxRequest&) override {
        return std::nullopt;
    }
};

// The Window object over an 80 x 24 document's editing session.
struct Host {
    CCellscribeDoc document;
    CEditSession session{document};
    QuietUi ui;
    script::CScriptHost host{{"/tmp", jscript::MakeEditorEngine, &ui}};
    Host() {
        document.NewDocument(DocumentOptions{});
        host.Window().SetSession(&session);
    }
};

void BM_DirectCall(benchmark::State& state) {
    Host h;
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(h.host.Window().MoveCaret(1 + (i++ % 80), 1));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DirectCall);

void BM_CallByName(benchmark::State& state) {
    Host h;
    cp_object* window = h.host.Window().Abi();
    int i = 0;
    for (auto _ : state) {
        const dispatch::CallResult r = dispatch::CallMethod(
            window, "MoveCaret", {dispatch::CVariant(1 + (i++ % 80)), dispatch::CVariant(1)});
        benchmark::DoNotOptimize(r.status);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CallByName);

// One iteration runs a script making 10000 calls; items are calls.
void BM_JScriptCalls(benchmark::State& state) {
    Host h;
    h.host.RunScript(
        "function Run(n) { for (var i = 0; i < n; ++i) Window.MoveCaret(1 + i % 80, 1); }\n"
        "function Application::OnQuit() { Run(10000); }\n",
        script::kJScript);
    for (auto _ : state)
        h.host.FireQuit();
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_JScriptCalls)->Unit(benchmark::kMillisecond);

// A timer tick's path: the event to the sink, the sink to the handler.
void BM_EventToHandler(benchmark::State& state) {
    Host h;
    h.host.RunScript("var n = 0;\nfunction Window::OnTimeout(id) { n += id; }\n", script::kJScript);
    for (auto _ : state)
        h.host.Window().FireEvent(script::dispid::OnTimeout, {dispatch::CVariant(1)});
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EventToHandler);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
