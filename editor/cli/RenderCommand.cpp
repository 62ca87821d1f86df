#include "cli/RenderCommand.h"

#include <cstdlib>
#include <ostream>

#include "document/CellscribeDoc.h"
#include "settings/AppOptions.h"
#include "render/RenderToPng.h"

namespace {

// Cells wider than this make pictures no one wants and memory no one has.
constexpr long kMaxCellWidth = 64;

bool ParseNumber(const std::string& text, long lo, long hi, long& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    value = std::strtol(text.c_str(), &end, 10);
    return *end == '\0' && value >= lo && value <= hi;
}

} // namespace

int CliRender(const std::vector<std::string>& args, std::ostream&, std::ostream& err) {
    std::vector<std::string> files;
    long frame = 0;
    long cellWidth = 8;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--frame" || a == "--cell-width") {
            if (i + 1 >= args.size()) {
                err << "cellscribe-cli: " << a << " needs a value\n";
                return kCliFailed;
            }
            const std::string& value = args[++i];
            const bool ok = a == "--frame" ? ParseNumber(value, 0, 1L << 30, frame)
                                           : ParseNumber(value, 1, kMaxCellWidth, cellWidth);
            if (!ok) {
                err << "cellscribe-cli: bad value for " << a << ": " << value << "\n";
                return kCliFailed;
            }
        } else if (!a.empty() && a[0] == '-' && a != "-") {
            err << "cellscribe-cli: unknown option " << a << "\n";
            return kCliFailed;
        } else {
            files.push_back(a);
        }
    }
    if (files.size() != 2) {
        err << "cellscribe-cli: expected 2 file arguments, got " << files.size() << "\n";
        return kCliFailed;
    }

    CAppOptions options;
    options.ResetOptions();
    CCellscribeDoc doc;
    std::string error;
    if (!doc.Open(files[0], options.Document(), &error)) {
        err << "cellscribe-cli: " << files[0] << ": " << (error.empty() ? "cannot open" : error)
            << "\n";
        return kCliFailed;
    }
    if (frame >= doc.FrameCount()) {
        err << "cellscribe-cli: frame " << frame << " does not exist (the document has "
            << doc.FrameCount() << ")\n";
        return kCliFailed;
    }
    if (!RenderFrameToPng(doc.Page(static_cast<int>(frame)), files[1], static_cast<int>(cellWidth),
                          &error)) {
        err << "cellscribe-cli: " << files[1] << ": " << error << "\n";
        return kCliFailed;
    }
    return kCliOk;
}

const std::vector<CliCommand>& CliCommandsWithRender() {
    static const std::vector<CliCommand> commands = [] {
        std::vector<CliCommand> all = BuiltinCliCommands();
        all.push_back({"render", "IN OUT.png [--frame N] [--cell-width W]", CliRender});
        return all;
    }();
    return commands;
}
