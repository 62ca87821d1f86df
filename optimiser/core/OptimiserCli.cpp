#include "OptimiserCli.h"

#include "AnsiFile.h"
#include "Commands.h"
#include "EscapeOptimiser.h"
#include "HtmlConverter.h"

#include <cstdlib>

namespace slim {
namespace {

const char kUsage[] =
    "usage: Slimcode [--plain-start] [FILE]   the window, with FILE opened\n"
    "       Slimcode --optimise IN [-o OUT] [--plain-start]\n"
    "       Slimcode --html IN [-o OUT] [--font-size N] [--plain-start]\n"
    "       Slimcode --help | --version\n"
    "IN may be \"-\" for standard input; without -o the result goes to standard output.\n"
    "Start state: Slimcode assumes a board terminal, whose text starts bright white on\n"
    "black (1;37;40), so text before the first colour change is taken as bright.\n"
    "--plain-start assumes an ordinary terminal's plain white on black (0;37;40)\n"
    "instead, for the optimiser and the HTML page alike.\n"
    "exit status: 0 done, 2 bad arguments or cannot read, 3 cannot save\n";

const char kVersion[] = "Slimcode 1.0\n";

enum class Mode { None, Optimise, Html };

struct Options {
    Mode mode = Mode::None;
    std::string input, output;
    bool hasOutput = false;
    int fontSize = kDefaultFontSize;
    TerminalStart start = TerminalStart::Board;
    bool help = false, version = false;
};

bool ParseFontSize(const std::string& s, int& size) {
    if (s.empty()) return false;
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    if (*end != '\0' || v < 1 || v > 1000) return false;
    size = static_cast<int>(v);
    return true;
}

// Returns an error text, empty when the arguments are good.
std::string Parse(const std::vector<std::string>& args, Options& o) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size()) return false;
            into = args[++i];
            return true;
        };
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--optimise" || a == "--html") {
            if (o.mode != Mode::None) return "only one of --optimise and --html";
            o.mode = a == "--html" ? Mode::Html : Mode::Optimise;
            if (!value(o.input)) return a + " needs a file";
        } else if (a == "-o") {
            if (!value(o.output)) return "-o needs a file";
            o.hasOutput = true;
        } else if (a == "--font-size") {
            std::string s;
            if (!value(s) || !ParseFontSize(s, o.fontSize)) return "--font-size needs 1..1000";
        } else if (a == "--plain-start") {
            o.start = TerminalStart::Plain;
        } else if (a.size() > 1 && a[0] == '-') {
            return "unknown option " + a;
        } else if (o.mode == Mode::None) {
            return "--optimise or --html is needed"; // a file (or "-") by itself
        } else {
            return "unexpected argument " + a;
        }
    }
    if (o.help || o.version) return {};
    if (o.mode == Mode::None) return "--optimise or --html is needed";
    if (o.mode == Mode::Optimise && o.fontSize != kDefaultFontSize)
        return "--font-size goes with --html";
    return {};
}

// The batch path's only file access: one read of the input, one write of the result.
bool ReadInput(const std::string& name, std::istream& in, ByteBuffer& text) {
    if (name == "-") return LoadAnsiStream(in, text);
    return LoadAnsiFile(name, text) != LoadStatus::Unreadable;
}

bool WriteOutput(const Options& o, std::string_view result, std::ostream& out) {
    if (o.hasOutput && o.output != "-") return SaveFileAtomically(o.output, result);
    out.write(result.data(), static_cast<std::streamsize>(result.size()));
    out.flush();
    return static_cast<bool>(out);
}

} // namespace

bool WantsWindow(const std::vector<std::string>& args) {
    for (const std::string& a : args)
        if (a.empty() || (a[0] == '-' && a != "--plain-start")) return false;
    return true;
}

int RunCli(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
           std::ostream& err) {
    Options o;
    const std::string problem = Parse(args, o);
    if (!problem.empty()) {
        err << "Slimcode: " << problem << " (Slimcode --help lists the options)\n";
        return kCliUsage;
    }
    if (o.help) {
        out << kUsage;
        return kCliOk;
    }
    if (o.version) {
        out << kVersion;
        return kCliOk;
    }
    ByteBuffer text;
    if (!ReadInput(o.input, in, text)) {
        err << msg::kCannotRead << '\n';
        return kCliCannotRead;
    }
    std::string_view result;
    ByteBuffer page;
    if (o.mode == Mode::Optimise) {
        const OptimiseStats stats = OptimiseBuffer(text, o.start);
        result = text.view();
        err << "优化前总长度: " << stats.lengthBefore << '\n'
            << "优化后总长度: " << stats.lengthAfter << '\n';
    } else {
        result = ConvertToHtmlInto(text.view(), o.fontSize, o.start, page);
    }
    if (!WriteOutput(o, result, out)) {
        err << msg::kCannotSave << '\n';
        return kCliCannotSave;
    }
    return kCliOk;
}

} // namespace slim
