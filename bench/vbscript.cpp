// The VBScript engine: parsing a long script, and running loops of
// arithmetic, string building and procedure calls, in statements a second;
// and the same two loops in VBScript and in the JScript engine side by side
// (10 000, 100 000 and 1 M appends of "ab", 10 M integer additions), items
// being turns.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#ifdef CELLSCRIBE_BENCH_JSCRIPT
#include <QCoreApplication>
#include <QJSEngine>
#endif

#include "vbscript/Parser.h"
#include "vbscript/VbEngine.h"

namespace {

// About 200 KB of typical script text: procedures, loops, strings.
const std::u16string& LongScript() {
    static const std::u16string text = [] {
        std::u16string out;
        for (int i = 0; out.size() < 200000; ++i) {
            const std::u16string n(u"P" + std::u16string(1, static_cast<char16_t>(u'a' + i % 26)) +
                                   std::u16string(1, static_cast<char16_t>(u'a' + i / 26 % 26)) +
                                   std::u16string(1, static_cast<char16_t>(u'a' + i / 676 % 26)));
            out += u"Function " + n +
                   u"(x, ByVal y)\n"
                   u"    Dim s, i\n"
                   u"    For i = 1 To y Step 2\n"
                   u"        If x Mod 3 = 0 Then s = s & \"fizz\" Else s = s & CStr(i * x)\n"
                   u"    Next\n"
                   u"    Select Case Len(s)\n"
                   u"    Case 0: " +
                   n +
                   u" = Empty\n"
                   u"    Case 1 To 9: " +
                   n +
                   u" = Left(s, 3)\n"
                   u"    Case Else: " +
                   n +
                   u" = UCase(Mid(s, 2, 4)) ' a comment\n"
                   u"    End Select\n"
                   u"End Function\n";
        }
        return out;
    }();
    return text;
}

// The baseline: copying the same text.
void BM_CopyText(benchmark::State& state) {
    const std::u16string& text = LongScript();
    std::u16string copy(text.size(), u' ');
    for (auto _ : state) {
        std::memcpy(copy.data(), text.data(), text.size() * 2);
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * text.size() * 2);
}

void BM_Parse(benchmark::State& state) {
    const std::u16string& text = LongScript();
    for (auto _ : state) {
        auto program = vbs::CParser::Parse(text);
        benchmark::DoNotOptimize(program.get());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * text.size() * 2);
}

// Each script runs `n` turns of a loop body of a few statements.
struct Case {
    const char* label;
    const char16_t* script;
    int statementsPerTurn;
};

const Case kCases[] = {
    {"arithmetic", u"For i = 1 To n\n a = a + i * 2\n b = a Mod 7\nNext", 3},
    {"strings", u"For i = 1 To n\n s = Left(\"abc\" & i, 3)\n t = UCase(s)\nNext", 3},
    {"calls", u"Function F(x)\n F = x + 1\nEnd Function\nFor i = 1 To n\n a = F(a)\nNext", 3},
    {"arrays", u"Dim v(99)\nFor i = 1 To n\n v(i Mod 100) = v((i + 1) Mod 100) + 1\nNext", 2},
};

void BM_Run(benchmark::State& state) {
    const Case& c = kCases[state.range(0)];
    const int turns = 100000;
    for (auto _ : state) {
        vbs::CVbEngine engine;
        engine.Parse(u"n = " + std::u16string(u"100000") + u"\n" + c.script);
        const bool ok = engine.Run();
        benchmark::DoNotOptimize(ok);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * turns * c.statementsPerTurn);
    state.SetLabel(std::string(c.label) + ", items are statements");
}

// The loops both engines run; the turn counts are in the text.
struct Loop {
    const char* label;
    const char16_t* vbs;
    const char* js;
    int turns;
};

const Loop kLoops[] = {
    {"append \"ab\" 100000 times", u"s = \"\"\nFor i = 1 To 100000\n s = s & \"ab\"\nNext",
     "var s = ''; for (var i = 1; i <= 100000; i++) { s = s + 'ab'; } s.length;", 100000},
    {"10 M integer additions", u"a = 0\nFor i = 1 To 10000000\n a = a + 1\nNext",
     "var a = 0; for (var i = 1; i <= 10000000; i++) { a = a + 1; } a;", 10000000},
    // The append loop at a tenth and ten times the count: the time grows
    // with the count, not with its square.
    {"append \"ab\" 10000 times", u"s = \"\"\nFor i = 1 To 10000\n s = s & \"ab\"\nNext",
     "var s = ''; for (var i = 1; i <= 10000; i++) { s = s + 'ab'; } s.length;", 10000},
    {"append \"ab\" 1000000 times", u"s = \"\"\nFor i = 1 To 1000000\n s = s & \"ab\"\nNext",
     "var s = ''; for (var i = 1; i <= 1000000; i++) { s = s + 'ab'; } s.length;", 1000000},
};

void BM_LoopVBScript(benchmark::State& state) {
    const Loop& loop = kLoops[state.range(0)];
    for (auto _ : state) {
        vbs::CVbEngine engine;
        engine.Parse(loop.vbs);
        const bool ok = engine.Run();
        benchmark::DoNotOptimize(ok);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * loop.turns);
    state.SetLabel(loop.label);
}

#ifdef CELLSCRIBE_BENCH_JSCRIPT
void BM_LoopJScript(benchmark::State& state) {
    const Loop& loop = kLoops[state.range(0)];
    for (auto _ : state) {
        QJSEngine engine;
        const QJSValue r = engine.evaluate(QString::fromUtf8(loop.js));
        benchmark::DoNotOptimize(r.toNumber());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * loop.turns);
    state.SetLabel(loop.label);
}
#endif

} // namespace

BENCHMARK(BM_LoopVBScript)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
#ifdef CELLSCRIBE_BENCH_JSCRIPT
BENCHMARK(BM_LoopJScript)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
#endif
BENCHMARK(BM_CopyText);
BENCHMARK(BM_Parse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Run)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
int main(int argc, char** argv) {
#ifdef CELLSCRIBE_BENCH_JSCRIPT
    QCoreApplication app(argc, argv); // the JavaScript engine wants one
#endif
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
