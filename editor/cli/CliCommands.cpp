#include "cli/CliCommands.h"

#include "program/HelpPage.h"

#include "cli/BannerCommand.h"

#include <functional>

#include "animation/AnimationExport.h"
#include "codepage/CodePage.h"
#include "cli/CliArgs.h"
#include "document/CellscribeDoc.h"
#include "document/PageText.h"
#include "document/SceneSave.h"
#include "document/Utf8Text.h"
#include "file/FileLimits.h"
#include "file/FileReason.h"
#include "file/OutputFile.h"
#include "gbk/Gbk.h"
#include "page/AnsiWriter.h"
#include "program/HelpPage.h"
#include "settings/AppOptions.h"

namespace {

bool OpenInput(CCellscribeDoc& doc, const std::string& path, const CliArgs& args,
               std::ostream& err) {
    std::string reason;
    DocumentOptions documentOptions = args.options.Document();
    documentOptions.codePage = args.codePage;
    if (!doc.Open(path, documentOptions, &reason)) {
        err << "cellscribe-cli: " << file::FailureMessage("read", path, reason) << "\n";
        return false;
    }
    // Not failures, but the user must hear of them: the picture is not
    // exactly what the file holds.
    const OpenReport& report = doc.LastOpenReport();
    if (report.readAsUtf8 && report.replacedCharacters > 0)
        err << "cellscribe-cli: " << file::Printable(path) << ": read as UTF-8; "
            << report.replacedCharacters << " character"
            << (report.replacedCharacters == 1 ? "" : "s") << " that "
            << (doc.CodePage() == 936 ? "GBK" : codepage::DisplayName(doc.CodePage()))
            << " lacks became \"?\"\n";
    if (report.bytesAfterZero > 0)
        err << "cellscribe-cli: " << file::Printable(path) << ": the text ends at a zero byte; "
            << report.bytesAfterZero << " byte" << (report.bytesAfterZero == 1 ? "" : "s")
            << " from it on dropped\n";
    if (report.droppedColumns > 0 || report.droppedRows > 0) {
        err << "cellscribe-cli: " << file::Printable(path) << ": does not fit the "
            << doc.PageWidth() << " x " << doc.PageHeight() << " page;";
        if (report.droppedColumns > 0) err << " " << report.droppedColumns << " columns";
        if (report.droppedColumns > 0 && report.droppedRows > 0) err << " and";
        if (report.droppedRows > 0)
            err << " " << report.droppedRows << " rows";
        err << " dropped\n";
    }
    return true;
}

// The output made by `produce` as it is written, a piece at a time: the
// result never exists whole in memory.
bool WriteOutput(const std::string& path, const std::function<void(const PieceSink&)>& produce,
                 std::ostream& err) {
    file::COutputFile out;
    std::string reason;
    if (out.Open(path, &reason)) {
        produce([&out](std::string_view piece) { return out.Write(piece); });
        if (out.Commit(&reason)) return true;
    }
    err << "cellscribe-cli: " << file::FailureMessage("write", path, reason) << "\n";
    return false;
}

// A property for a terminal: UTF-8, one line, and no control byte that the
// terminal would act on (a property may hold escape sequences).
std::string PrintableProperty(const std::string& text, int codePage = 936) {
    std::string out;
    for (unsigned char c : codepage::ToUtf8(codePage, text)) {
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
    CliArgs p;
    if (!ParseCliArgs(args, 1, false, p, err)) return kCliFailed;
    CCellscribeDoc doc;
    if (!OpenInput(doc, p.positional[0], p, err)) return kCliFailed;
    out << "PageWidth: " << doc.PageWidth() << "\n";
    out << "PageHeight: " << doc.PageHeight() << "\n";
    out << "PageCount: " << doc.FrameCount() << "\n";
    out << "PageTiming: ";
    for (int i = 0; i < doc.FrameCount(); ++i)
        out << doc.Page(i).timing << ';';
    out << "\n";
    out << "Author: " << PrintableProperty(doc.author) << "\n";
    out << "Keywords: " << PrintableProperty(doc.keywords) << "\n";
    out << "Comment: " << PrintableProperty(doc.comment, doc.CodePage()) << "\n";
    // Scene art: its code page and what its SAUCE record says. A board
    // document has neither, and its lines stay as they always were.
    const SceneInfo& scene = doc.Scene();
    if (!scene.IsBoardDefault()) {
        out << "CodePage: " << scene.codePage << "\n";
        out << "IceColours: " << (scene.iceColours ? 1 : 0) << "\n";
        out << "LetterSpacing: " << scene.letterSpacing << "\n";
    }
    if (scene.sauce) {
        const sauce::Record& r = *scene.sauce;
        const auto field = [&](const char* name, const std::string& value) {
            out << "Sauce" << name << ": " << PrintableProperty(value, codepage::kCp437) << "\n";
        };
        field("Title", r.title);
        field("Author", r.author);
        field("Group", r.group);
        field("Date", r.date);
        out << "SauceFileSize: " << r.fileSize << "\n";
        out << "SauceDataType: " << int(r.dataType) << "\n";
        out << "SauceFileType: " << int(r.fileType) << "\n";
        for (int i = 0; i < 4; ++i)
            out << "SauceTInfo" << i + 1 << ": " << r.tInfo[i] << "\n";
        out << "SauceFlags: " << int(r.flags) << "\n";
        field("Font", r.fontName);
        out << "SauceComments: " << r.comments.size() << "\n";
        for (const std::string& line : r.comments)
            field("Comment", line);
    }
    return kCliOk;
}

int CliConvert(const std::vector<std::string>& args, std::ostream&, std::ostream& err) {
    CliArgs p;
    if (!ParseCliArgs(args, 2, false, p, err)) return kCliFailed;
    CCellscribeDoc doc;
    if (!OpenInput(doc, p.positional[0], p, err)) return kCliFailed;
    const AnsiOutputOptions output = p.options.Output();
    const auto produce = [&](const PieceSink& sink) {
        if (p.to == "bin") {
            sink(BinFileOfFrame(doc, 0));
        } else if (p.to == "xbin") {
            sink(XBinFileOfFrame(doc, 0));
        } else if (p.to == "ans") {
            // Scene art: single ESC, the page's own code page, its SAUCE record after it.
            std::size_t written = 0;
            WritePageAnsiText(doc, 0, output, 0, [&](std::string_view piece) {
                written += piece.size();
                return sink(piece);
            });
            const std::string tail = doc.SauceTailFor(written);
            if (!tail.empty()) sink(tail);
        } else {
            doc.SaveToSink(output, sink);
        }
    };
    return WriteOutput(p.positional[1], produce, err) ? kCliOk : kCliFailed;
}

int CliExportPage(const std::vector<std::string>& args, std::ostream&, std::ostream& err) {
    CliArgs p;
    if (!ParseCliArgs(args, 2, true, p, err)) return kCliFailed;
    CCellscribeDoc doc;
    if (!OpenInput(doc, p.positional[0], p, err)) return kCliFailed;
    const int frame = CliFrameIndex(p, doc.FrameCount(), err);
    if (frame < 0) return kCliFailed;
    const AnsiOutputOptions output = p.options.Output();
    const auto produce = [&](const PieceSink& sink) {
        if (!p.utf8) {
            WritePageAnsiText(doc, frame, output, CliEscForm(output.escType), sink);
            return;
        }
        // For modern terminals: single ESC whatever EscType says.
        CUtf8Text utf8(doc.CodePage(), sink);
        WritePageAnsiText(doc, frame, output, 0, utf8.Sink());
        utf8.Finish();
    };
    return WriteOutput(p.positional[1], produce, err) ? kCliOk : kCliFailed;
}

// The animation as the file receives it: in the single-ESC form when asked
// for, and with --encoding utf-8 as UTF-8 of the document's code page, single
// ESC whatever EscType says, as modern terminals read it.
void ProduceAnimation(const CCellscribeDoc& doc, const CliArgs& p, const AnsiOutputOptions& output,
                      bool singleEsc, const PieceSink& sink) {
    if (!p.utf8 && !p.animation.Utf8) {
        ExportAnimation(doc, p.animation, output, [&](std::string_view piece) {
            if (singleEsc)
                sink(ApplyEscType(std::string(piece), 0));
            else
                sink(piece);
        });
        return;
    }
    CUtf8Text utf8(doc.CodePage(), sink);
    ExportAnimation(doc, p.animation, output,
                    [&](std::string_view piece) { utf8.Write(ApplyEscType(std::string(piece), 0)); });
    utf8.Finish();
}

int CliExportAnimation(const std::vector<std::string>& args, std::ostream&, std::ostream& err) {
    CliArgs p;
    if (!ParseCliArgs(args, 2, false, p, err)) return kCliFailed;
    CCellscribeDoc doc;
    if (!OpenInput(doc, p.positional[0], p, err)) return kCliFailed;
    const AnsiOutputOptions output = p.options.Output();
    const bool singleEsc = CliEscForm(output.escType) == 0;
    const std::string& path = p.positional[1];
    // The export can be many times the document: measured first, then
    // written as it is made, never held whole. UTF-8 has no fixed ratio to
    // the code page's bytes, so it is counted as made.
    std::uint64_t size = 0;
    if (p.utf8 || p.animation.Utf8) {
        ProduceAnimation(doc, p, output, true, [&size](std::string_view piece) {
            size += piece.size();
            return true;
        });
    } else {
        size = ExportAnimationSize(doc, p.animation, output, singleEsc);
    }
    if (size > file::kMaxOutputBytes) {
        err << "cellscribe-cli: "
            << file::FailureMessage("write", path,
                                    "the export would be " + std::to_string(size) + " bytes, " +
                                        file::OverLimitReason(file::kMaxOutputBytes))
            << "\n";
        return kCliFailed;
    }
    file::COutputFile out;
    std::string reason;
    if (!out.Open(path, &reason)) {
        err << "cellscribe-cli: " << file::FailureMessage("write", path, reason) << "\n";
        return kCliFailed;
    }
    ProduceAnimation(doc, p, output, singleEsc,
                     [&out](std::string_view piece) { return out.Write(piece); });
    if (!out.Commit(&reason)) {
        err << "cellscribe-cli: " << file::FailureMessage("write", path, reason) << "\n";
        return kCliFailed;
    }
    return kCliOk;
}

const std::vector<CliCommand>& BuiltinCliCommands() {
    static const std::vector<CliCommand> commands = {
        {"info", "FILE [--codepage N] [--option KEY=VALUE]...", CliInfo},
        {"convert", "IN OUT [--codepage N] [--to document|ans|bin|xbin] [--option KEY=VALUE]...",
         CliConvert},
        {"export-page",
         "IN OUT [--frame N] [--codepage N] [--encoding utf-8] [--option KEY=VALUE]...",
         CliExportPage},
        {"export-animation", "IN OUT [--codepage N] [--encoding utf-8] [--option KEY=VALUE]...",
         CliExportAnimation},
        {"banner", "--font FILE.fnt [--spacing N] [--codepage N] TEXT", CliBanner},
    };
    return commands;
}

help::Page CliHelp(const std::vector<CliCommand>& commands) {
    help::Page p;
    p.program = "cellscribe-cli";
    p.version = "cellscribe-cli 3.0";
    p.summary = "the Cellscribe editor's document operations for batch work";
    for (const CliCommand& c : commands)
        p.usage.push_back(std::string(c.name) + " " + c.usage);
    p.usage.push_back("--help");
    p.options = {
        {"--frame N", "the frame to use, counted from 1 (export-page, render)"},
        {"--option KEY=VALUE", "an editor option by its settings key name, as EscType=0"},
        {"--cell-width W", "the width of a cell in pixels (render)"},
        {"--format TYPE",
         "asciicast, gif or apng: the animation as a file for players (export-animation)"},
        {"--progress", "a progress line on standard error (export-animation with --format)"},
        {"--codepage N", "read the file as code page 936 (GBK), 437 (CP437) or 950 (Big5); "
                         "without it a SAUCE record means CP437, else GBK; for banner, the "
                         "code page the banner is printed in"},
        {"--encoding utf-8", "write the page or the animation as UTF-8 for modern terminals "
                             "(export-page, export-animation)"},
        {"--to FORM", "what convert writes: document (the default), ans (ANSI text with its SAUCE "
                      "record), bin or xbin"},
        {"--font FILE.fnt", "the banner font (banner)"},
        {"--spacing N", "the columns between banner letters (banner)"},
        {"--help", "this text"},
    };
    p.notes = {"--frame N counts from 1, as the editor numbers frames.",
               "--option takes the settings key names, for example --option EscType=0.",
               "Errors print one line and exit with status 2."};
    p.description = {
        "cellscribe-cli runs the editor's document operations without a window: info prints "
        "what a file holds, convert saves any file the editor opens as a document, export-page "
        "writes one frame as ANSI text, export-animation the whole animation (the board text, "
        "or with --format an asciicast, an animated GIF or an APNG), render paints a "
        "frame into a PNG picture and banner composes TEXT (UTF-8) in a banner font and prints "
        "it in GBK (or the code page --codepage names)."};
    return p;
}

int RunCli(const std::vector<std::string>& argv, const std::vector<CliCommand>& commands,
           std::ostream& out, std::ostream& err) {
    if (!argv.empty() && (argv[0] == "--help" || argv[0] == "-h" || argv[0] == "help")) {
        out << help::HelpText(CliHelp(commands));
        return kCliOk;
    }
    if (!argv.empty()) {
        for (const CliCommand& c : commands)
            if (argv[0] == c.name)
                return c.run(std::vector<std::string>(argv.begin() + 1, argv.end()), out, err);
    }
    err << "cellscribe-cli: "
        << (argv.empty() ? "no command given"
                         : "unknown command \"" + file::Printable(argv[0]) + "\"")
        << "; try cellscribe-cli --help\n";
    return kCliFailed;
}
