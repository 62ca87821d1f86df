#include "cli/CliCommands.h"

#include "cli/BannerCommand.h"

#include "animation/AnimationExport.h"
#include "document/CellscribeDoc.h"
#include "gbk/Gbk.h"
#include "page/AnsiWriter.h"
#include "settings/AppOptions.h"
#include "textfile/TextFile.h"

namespace {

// What every subcommand takes: positional arguments, "--option KEY=VALUE"
// into the options record or the export settings (both start at the
// defaults of their key tables), and "--frame N" where allowed.
struct ParsedArgs {
    std::vector<std::string> positional;
    CAppOptions options;
    AnimationExportSettings animation;
    bool hasFrame = false;
    long long frame = 0;
};

// The keys "--option" accepts; the others only mean something to the window.
bool OptionKeyAllowed(const std::string& key) {
    static const char* const kKeys[] = {"EscType",      "ConvertReverse",   "OutputLightEsc",
                                        "CrossLineEsc", "DefaultHighlight", "AutoSizeNotCe3Doc",
                                        "PageWidth",    "PageHeight"};
    for (const char* k : kKeys)
        if (key == k) return true;
    return false;
}

bool ParseFrame(const std::string& text, long long& frame) {
    if (text.empty() || text.size() > 9) return false;
    frame = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        frame = frame * 10 + (c - '0');
    }
    return true;
}

bool Parse(const std::vector<std::string>& args, std::size_t positionals, bool frameAllowed,
           ParsedArgs& parsed, std::ostream& err) {
    parsed.options.ResetOptions();
    parsed.animation.Reset();
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--option" || a == "--frame") {
            if (i + 1 >= args.size()) {
                err << "cellscribe-cli: " << a << " needs a value\n";
                return false;
            }
            const std::string& value = args[++i];
            if (a == "--frame") {
                if (!frameAllowed) {
                    err << "cellscribe-cli: --frame is not an argument of this command\n";
                    return false;
                }
                if (!ParseFrame(value, parsed.frame)) {
                    err << "cellscribe-cli: bad frame number \"" << value << "\"\n";
                    return false;
                }
                parsed.hasFrame = true;
                continue;
            }
            std::size_t eq = value.find('=');
            if (eq == std::string::npos) {
                err << "cellscribe-cli: --option needs KEY=VALUE, not \"" << value << "\"\n";
                return false;
            }
            std::string key = value.substr(0, eq);
            std::string v = value.substr(eq + 1);
            bool known = false, ok = false;
            if (OptionKeyAllowed(key)) {
                known = true;
                ok = SetOptionFromText(parsed.options, key, v);
            } else if (key.rfind("ExportAnimate.", 0) == 0) {
                for (const auto& k : AnimationExportSettings::Keys())
                    if (key == k.key) known = true;
                if (known) ok = SetOptionFromText(parsed.animation, key, v);
            }
            if (!known) {
                err << "cellscribe-cli: unknown option key \"" << key << "\"\n";
                return false;
            }
            if (!ok) {
                err << "cellscribe-cli: bad value \"" << v << "\" for " << key << "\n";
                return false;
            }
            continue;
        }
        if (a.size() > 1 && a[0] == '-' && a.rfind("--", 0) == 0) {
            err << "cellscribe-cli: unknown argument \"" << a << "\"\n";
            return false;
        }
        parsed.positional.push_back(a);
    }
    if (parsed.positional.size() != positionals) {
        err << "cellscribe-cli: expected " << positionals << " file argument"
            << (positionals == 1 ? "" : "s") << ", got " << parsed.positional.size() << "\n";
        return false;
    }
    return true;
}

bool OpenInput(CCellscribeDoc& doc, const std::string& path, const CAppOptions& options,
               std::ostream& err) {
    std::string error;
    if (doc.Open(path, options.Document(), &error)) return true;
    err << "cellscribe-cli: " << path << ": " << (error.empty() ? "cannot open" : error) << "\n";
    return false;
}

bool WriteOutput(const std::string& path, const std::string& bytes, std::ostream& err) {
    if (textfile::WriteFileAtomic(path, bytes)) return true;
    err << "cellscribe-cli: " << path << ": cannot write\n";
    return false;
}

// A property for a terminal: UTF-8, one line, and no control byte that the
// terminal would act on (a property may hold escape sequences).
std::string PrintableProperty(const std::string& gbkText) {
    std::string out;
    for (unsigned char c : gbk::ToUtf8(gbkText)) {
        if (c == '\r') continue;
        if (c == '\n') {
            out += "\\n";
        } else if (c < 0x20 || c == 0x7F) {
            static const char kHex[] = "0123456789ABCDEF";
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// Without a foreground window, "automatic" keeps the double form.
int CliEscForm(int escType) {
    return escType == 0 ? 0 : 1;
}

} // namespace

int CliInfo(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    ParsedArgs p;
    if (!Parse(args, 1, false, p, err)) return kCliFailed;
    CCellscribeDoc doc;
    if (!OpenInput(doc, p.positional[0], p.options, err)) return kCliFailed;
    out << "PageWidth: " << doc.PageWidth() << "\n";
    out << "PageHeight: " << doc.PageHeight() << "\n";
    out << "PageCount: " << doc.FrameCount() << "\n";
    out << "PageTiming: ";
    for (int i = 0; i < doc.FrameCount(); ++i)
        out << doc.Page(i).timing << ';';
    out << "\n";
    out << "Author: " << PrintableProperty(doc.author) << "\n";
    out << "Keywords: " << PrintableProperty(doc.keywords) << "\n";
    out << "Comment: " << PrintableProperty(doc.comment) << "\n";
    return kCliOk;
}

int CliConvert(const std::vector<std::string>& args, std::ostream&, std::ostream& err) {
    ParsedArgs p;
    if (!Parse(args, 2, false, p, err)) return kCliFailed;
    CCellscribeDoc doc;
    if (!OpenInput(doc, p.positional[0], p.options, err)) return kCliFailed;
    return WriteOutput(p.positional[1], doc.SaveToBytes(p.options.Output()), err) ? kCliOk
                                                                                  : kCliFailed;
}

int CliExportPage(const std::vector<std::string>& args, std::ostream&, std::ostream& err) {
    ParsedArgs p;
    if (!Parse(args, 2, true, p, err)) return kCliFailed;
    CCellscribeDoc doc;
    if (!OpenInput(doc, p.positional[0], p.options, err)) return kCliFailed;
    if (p.frame >= doc.FrameCount()) {
        err << "cellscribe-cli: frame " << p.frame << " does not exist (the document has "
            << doc.FrameCount() << ")\n";
        return kCliFailed;
    }
    const CAnsiPage& page = doc.Page(static_cast<int>(p.frame));
    AnsiOutputOptions output = p.options.Output();
    std::string text =
        WriteAnsi(page, 0, 0, doc.PageWidth() - 1, doc.PageHeight() - 1, false, output);
    ApplyEscTypeInPlace(text, CliEscForm(output.escType));
    return WriteOutput(p.positional[1], text, err) ? kCliOk : kCliFailed;
}

int CliExportAnimation(const std::vector<std::string>& args, std::ostream&, std::ostream& err) {
    ParsedArgs p;
    if (!Parse(args, 2, false, p, err)) return kCliFailed;
    CCellscribeDoc doc;
    if (!OpenInput(doc, p.positional[0], p.options, err)) return kCliFailed;
    AnsiOutputOptions output = p.options.Output();
    std::string text = ExportAnimation(doc, p.animation, output);
    text = ApplyEscType(text, CliEscForm(output.escType));
    return WriteOutput(p.positional[1], text, err) ? kCliOk : kCliFailed;
}

const std::vector<CliCommand>& BuiltinCliCommands() {
    static const std::vector<CliCommand> commands = {
        {"info", "FILE [--option KEY=VALUE]...", CliInfo},
        {"convert", "IN OUT [--option KEY=VALUE]...", CliConvert},
        {"export-page", "IN OUT [--frame N] [--option KEY=VALUE]...", CliExportPage},
        {"export-animation", "IN OUT [--option KEY=VALUE]...", CliExportAnimation},
        {"banner", "--font FILE.fnt [--spacing N] TEXT", CliBanner},
    };
    return commands;
}

int RunCli(const std::vector<std::string>& argv, const std::vector<CliCommand>& commands,
           std::ostream& out, std::ostream& err) {
    if (!argv.empty() && (argv[0] == "--help" || argv[0] == "-h" || argv[0] == "help")) {
        out << "usage:\n";
        for (const CliCommand& c : commands)
            out << "  cellscribe-cli " << c.name << " " << c.usage << "\n";
        return kCliOk;
    }
    if (!argv.empty()) {
        for (const CliCommand& c : commands)
            if (argv[0] == c.name)
                return c.run(std::vector<std::string>(argv.begin() + 1, argv.end()), out, err);
    }
    err << "cellscribe-cli: "
        << (argv.empty() ? "no command given" : "unknown command \"" + argv[0] + "\"")
        << "; try cellscribe-cli --help\n";
    return kCliFailed;
}
