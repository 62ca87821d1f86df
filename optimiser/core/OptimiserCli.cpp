#include "OptimiserCli.h"

#include "AnsiFile.h"
#include "Commands.h"
#include "EscapeOptimiser.h"
#include "HtmlConverter.h"

#include "file/FileLimits.h"
#include "file/FileReason.h"
#include "file/InputFile.h"
#include "number/StrictInt.h"

#include <cerrno>
#include <iostream>
#include <optional>

namespace slim {
namespace {

const char kUsage[] =
    "usage: Slimcode --optimise IN [-o OUT]\n"
    "       Slimcode --html IN [-o OUT] [--font-size N]\n"
    "IN may be \"-\" for standard input; without -o the result goes to standard output.\n"
    "exit status: 0 done, 1 bad arguments, 2 cannot read, 3 cannot save\n";

enum class Mode { None, Optimise, Html };

struct Options {
    Mode mode = Mode::None;
    std::string input, output;
    bool hasOutput = false;
    int fontSize = kDefaultFontSize;
    bool help = false;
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
        } else {
            return "unknown argument: " + a;
        }
    }
    if (o.help) return {};
    if (o.mode == Mode::None) return "--optimise or --html is needed";
    if (o.mode == Mode::Optimise && o.fontSize != kDefaultFontSize)
        return "--font-size goes with --html";
    return {};
}

// Standard input read to its end, but never past the input bound.
bool ReadStream(std::istream& in, std::string& bytes, std::string& reason) {
    char buffer[65536];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        if (bytes.size() + static_cast<std::size_t>(in.gcount()) > file::kMaxInputBytes) {
            bytes.clear();
            reason = file::OverLimitReason(file::kMaxInputBytes);
            return false;
        }
        bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
    }
    if (in.bad()) {
        reason = "read error";
        return false;
    }
    return true;
}

// Same rule as loading a file in the window: the text ends at its first zero byte.
bool ReadInput(const std::string& name, std::istream& in, std::string& text, std::string& reason) {
    if (name == "-") {
        std::string bytes;
        // The real standard input is read by its descriptor: a redirected
        // file says its size, and one too large is refused before reading.
        const bool ok = &in == &std::cin
                            ? file::ReadDescriptor(0, file::kMaxInputBytes, bytes, &reason)
                            : ReadStream(in, bytes, reason);
        if (!ok) return false;
        text.assign(CutAtZero(bytes));
        return true;
    }
    return LoadAnsiFile(name, text, &reason) != LoadStatus::Unreadable;
}

std::string InputName(const std::string& name) {
    return name == "-" ? file::kStandardInputName : name;
}

std::string OutputName(const Options& o) {
    return o.hasOutput && o.output != "-" ? o.output : "standard output";
}

} // namespace

std::string CheckCliArguments(const std::vector<std::string>& args) {
    Options o;
    return Parse(args, o);
}

bool IsCliInvocation(const std::vector<std::string>& args) {
    for (const std::string& a : args)
        if (a == "--optimise" || a == "--html" || a == "--help" || a == "-h") return true;
    return false;
}

int RunCli(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
           std::ostream& err) {
    Options o;
    const std::string problem = Parse(args, o);
    if (!problem.empty()) {
        err << "Slimcode: " << problem << '\n' << kUsage;
        return kCliUsage;
    }
    if (o.help) {
        out << kUsage;
        return kCliOk;
    }
    std::string text, reason;
    if (!ReadInput(o.input, in, text, reason)) {
        err << FileMessage(msg::kCannotRead, InputName(o.input), reason) << '\n';
        return kCliCannotRead;
    }
    std::string result;
    if (o.mode == Mode::Optimise) {
        const OptimiseStats stats = OptimiseText(text);
        result.swap(text);
        err << "优化前总长度: " << stats.lengthBefore << '\n'
            << "优化后总长度: " << stats.lengthAfter << '\n';
    } else if (!ConvertToHtml(text, o.fontSize, file::kMaxOutputBytes, result)) {
        err << FileMessage(msg::kCannotSave, OutputName(o),
                           "the page would be " + file::OverLimitReason(file::kMaxOutputBytes))
            << '\n';
        return kCliCannotSave;
    }
    if (o.hasOutput && o.output != "-") {
        if (!SaveFileAtomically(o.output, result, &reason)) {
            err << FileMessage(msg::kCannotSave, o.output, reason) << '\n';
            return kCliCannotSave;
        }
        return kCliOk;
    }
    errno = 0;
    out.write(result.data(), static_cast<std::streamsize>(result.size()));
    out.flush();
    if (!out) {
        err << FileMessage(msg::kCannotSave, "standard output",
                           errno != 0 ? file::ErrnoReason(errno) : "write error")
            << '\n';
        return kCliCannotSave;
    }
    return kCliOk;
}

} // namespace slim
