#include "OptimiserCli.h"

#include "AnsiFile.h"
#include "Commands.h"
#include "DoubledEscapes.h"
#include "EscapeOptimiser.h"
#include "HtmlConverter.h"
#include "HtmlParallel.h"
#include "HtmlStream.h"
#include "MappedText.h"
#include "ResultSink.h"

#include "file/FileLimits.h"
#include "file/FileReason.h"
#include "file/InputFile.h"
#include "number/StrictInt.h"
#include "program/HelpPage.h"
#include "workers/Workers.h"

#include <iostream>
#include <memory>
#include <optional>

namespace slim {

const help::Page& OptimiserHelp() {
    static const help::Page page = [] {
        help::Page p;
        p.program = "Slimcode";
        p.version = "Slimcode 1.0";
        p.summary = "shortens the colour escapes of ANSI art and turns it into HTML";
        p.usage = {"[--plain-start] [FILE]   the window, with FILE opened",
                   "--optimise IN [-o OUT] [--plain-start]",
                   "--html IN [-o OUT] [--font-size N] [--plain-start]", "--help | --version"};
        p.options = {
            {"--optimise IN", "rewrite the colour escapes of IN into a shorter equivalent form"},
            {"--html IN", "convert the ANSI art IN into an HTML page"},
            {"-o OUT", "write the result to OUT (else to standard output)"},
            {"--font-size N", "the HTML page's font size, 1..1000 (with --html)"},
            {"--plain-start", "assume an ordinary terminal's start state (0;37;40)"},
            {"--help", "this text"},
            {"--version", "the version"},
        };
        p.notes = {
            "IN may be \"-\" for standard input; without -o the result goes to standard output.",
            "Start state: Slimcode assumes a board terminal, whose text starts bright white on\n"
            "black (1;37;40), so text before the first colour change is taken as bright.\n"
            "--plain-start assumes an ordinary terminal's plain white on black (0;37;40)\n"
            "instead, for the optimiser and the HTML page alike.",
            "exit status: 0 done, 2 bad arguments or cannot read, 3 cannot save"};
        p.description = {
            "Slimcode reads an ANSI escape file, rewrites its colour escape sequences into a "
            "shorter equivalent form and converts ANSI art into an HTML page. With no option, or "
            "with files to open, it shows its window; the flags run it without a window or a "
            "display."};
        return p;
    }();
    return page;
}

namespace {

// Inputs from this size on are mapped for the page: reading one costs fresh
// memory, which on a busy machine can take longer than the conversion.
constexpr std::size_t kMapInputFrom = std::size_t(4) << 20;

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
    const std::optional<long long> v = number::ParseStrictInt(s, 1, 1000);
    if (!v) return false;
    size = static_cast<int>(*v);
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

// The batch path's only file access: one read of the input, one write of the
// result, both within the bounds of the file layer.
bool ReadInput(const std::string& name, std::istream& in, ByteBuffer& text, std::string& reason,
               std::size_t& afterZero) {
    afterZero = 0;
    if (name != "-") return LoadAnsiFile(name, text, &reason, &afterZero) != LoadStatus::Unreadable;
    if (&in != &std::cin) return LoadAnsiStream(in, text, &reason, &afterZero);
    // The real standard input is read by its descriptor: a redirected file
    // says its size, and one too large is refused before reading.
    std::string bytes;
    if (!file::ReadDescriptor(0, file::kMaxInputBytes, bytes, &reason)) return false;
    text.Clear();
    text.Append(CutAtZero(bytes));
    afterZero = bytes.size() - text.size();
    return true;
}

std::string InputName(const std::string& name) {
    return name == "-" ? file::kStandardInputName : name;
}

// The text ends at its first zero byte; the user hears what was left out.
void ReportAfterZero(const std::string& name, std::size_t afterZero, std::ostream& err) {
    if (afterZero == 0) return;
    err << "Slimcode: " << file::Printable(InputName(name)) << ": the text ends at a zero byte; "
        << afterZero << " byte" << (afterZero == 1 ? "" : "s") << " from it on dropped\n";
}

std::string OutputName(const Options& o) {
    return o.hasOutput && o.output != "-" ? o.output : "standard output";
}

// The result's destination: the file named by -o, or the output stream.
std::unique_ptr<IResultSink> OpenOutput(const Options& o, std::ostream& out, std::string& reason) {
    if (o.hasOutput && o.output != "-") return OpenFileSink(o.output, reason);
    return MakeStreamSink(out);
}

// A large text is converted in parts on the threads the program allows; a
// small one, where starting threads would cost more than they save, in one.
HtmlStreamStatus ConvertToHtmlBatch(std::string_view text, int fontSize, TerminalStart start,
                                    std::size_t maxBytes, IResultSink& sink, ByteBuffer& piece) {
    const unsigned threads = static_cast<unsigned>(workers::Allowed());
    if (threads < 2 || text.size() < kHtmlParallelFrom)
        return ConvertToHtmlStream(text, fontSize, start, maxBytes, sink, piece);
    return ConvertToHtmlParallel(text, fontSize, start, maxBytes, sink, piece,
                                 HtmlShapeFor(text.size(), threads));
}

// The page goes out a piece at a time as it is written; one that turns out
// too long leaves a file target untouched. A large input file is mapped
// rather than read; anything else is read as for the optimiser.
int WriteHtml(const Options& o, std::istream& in, std::ostream& out, std::ostream& err) {
    std::string reason;
    CMappedText mapped;
    ByteBuffer bytes;
    std::string_view text;
    if (o.input != "-" &&
        mapped.Open(o.input, kMapInputFrom, reason) == CMappedText::Result::Mapped) {
        text = mapped.text();
        ReportAfterZero(o.input, mapped.afterZero(), err);
    } else if (std::size_t afterZero; ReadInput(o.input, in, bytes, reason, afterZero)) {
        text = bytes.view();
        ReportAfterZero(o.input, afterZero, err);
    } else {
        err << FileMessage(msg::kCannotRead, InputName(o.input), reason) << '\n';
        return kCliCannotRead;
    }
    std::unique_ptr<IResultSink> sink = OpenOutput(o, out, reason);
    if (!sink) {
        err << FileMessage(msg::kCannotSave, OutputName(o), reason) << '\n';
        return kCliCannotSave;
    }
    ByteBuffer piece;
    const HtmlStreamStatus status =
        ConvertToHtmlBatch(text, o.fontSize, o.start, file::kMaxOutputBytes, *sink, piece);
    if (status == HtmlStreamStatus::TooLong) {
        sink->Abandon();
        err << FileMessage(msg::kCannotSave, OutputName(o),
                           "the page would be " + file::OverLimitReason(file::kMaxOutputBytes))
            << '\n';
        return kCliCannotSave;
    }
    if (mapped.Changed()) {
        sink->Abandon();
        err << FileMessage(msg::kCannotRead, InputName(o.input),
                           "it was cut short while it was read")
            << '\n';
        return kCliCannotRead;
    }
    // A refused piece is reported by Finish.
    if (!sink->Finish(reason)) {
        err << FileMessage(msg::kCannotSave, OutputName(o), reason) << '\n';
        return kCliCannotSave;
    }
    return kCliOk;
}

// The passes work on single escapes; the result is doubled again on its
// way into the sink, so the doubled text is never built whole.
int RunOptimise(const Options& o, ByteBuffer& text, std::ostream& out, std::ostream& err) {
    const OptimiseStats stats = OptimiseBufferUndoubled(text, o.start);
    err << "优化前总长度: " << stats.lengthBefore << '\n'
        << "优化后总长度: " << stats.lengthAfter << '\n';
    std::string reason;
    std::unique_ptr<IResultSink> sink = OpenOutput(o, out, reason);
    if (sink) WriteEscapesDoubled(text.view(), *sink); // a failed write is reported by Finish
    if (!sink || !sink->Finish(reason)) {
        err << FileMessage(msg::kCannotSave, OutputName(o), reason) << '\n';
        return kCliCannotSave;
    }
    return kCliOk;
}

} // namespace

std::string CheckCliArguments(const std::vector<std::string>& args) {
    Options o;
    return Parse(args, o);
}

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
        out << help::HelpText(OptimiserHelp());
        return kCliOk;
    }
    if (o.version) {
        out << OptimiserHelp().version << "\n";
        return kCliOk;
    }
    if (o.mode == Mode::Html) return WriteHtml(o, in, out, err);
    ByteBuffer text;
    std::string reason;
    std::size_t afterZero = 0;
    if (!ReadInput(o.input, in, text, reason, afterZero)) {
        err << FileMessage(msg::kCannotRead, InputName(o.input), reason) << '\n';
        return kCliCannotRead;
    }
    ReportAfterZero(o.input, afterZero, err);
    return RunOptimise(o, text, out, err);
}

} // namespace slim
