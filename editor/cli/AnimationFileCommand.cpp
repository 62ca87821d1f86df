#include "cli/AnimationFileCommand.h"

#include <ostream>

#include "cli/CliArgs.h"
#include "document/CellscribeDoc.h"
#include "file/FileReason.h"
#include "render/AnimationFileExport.h"

int CliExportAnimationFile(const std::vector<std::string>& args, std::ostream& out,
                           std::ostream& err) {
    std::vector<std::string> rest;
    std::string format;
    bool progressWanted = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--progress") {
            progressWanted = true;
        } else if (args[i] == "--format") {
            if (i + 1 >= args.size()) {
                err << "cellscribe-cli: --format needs a value (asciicast, gif or apng)\n";
                return kCliFailed;
            }
            format = args[++i];
        } else {
            rest.push_back(args[i]);
        }
    }
    // The board texts have no long work to report.
    if (format.empty() || format == "text") return CliExportAnimation(rest, out, err);
    int fileType = 0;
    if (!ParseAnimationFileType(format, &fileType)) {
        err << "cellscribe-cli: unknown format \"" << file::Printable(format)
            << "\" (asciicast, gif, apng or text)\n";
        return kCliFailed;
    }
    CliArgs p;
    if (!ParseCliArgs(rest, 2, false, p, err)) return kCliFailed;
    CCellscribeDoc doc;
    std::string reason;
    const std::string& in = p.positional[0];
    const std::string& path = p.positional[1];
    DocumentOptions documentOptions = p.options.Document();
    documentOptions.codePage = p.codePage;
    if (!doc.Open(in, documentOptions, &reason)) {
        err << "cellscribe-cli: " << file::FailureMessage("read", in, reason) << "\n";
        return kCliFailed;
    }
    AnimationFileSettings settings = AnimationFileSettings::From(p.animation);
    settings.fileType = fileType;
    settings.defaultHighlight = p.options.DefaultHighlight;
    settings.title = doc.FileTitle();

    int shownPercent = -1;
    bool progressShown = false;
    ExportProgress progress;
    if (progressWanted)
        progress = [&](int done, int total) {
            const int percent = total > 0 ? int(100LL * done / total) : 100;
            if (percent != shownPercent) {
                shownPercent = percent;
                progressShown = true;
                err << "\rcellscribe-cli: exporting " << file::Printable(path) << ": " << done
                    << " of " << total << " (" << percent << "%)" << std::flush;
            }
            return true;
        };
    const ExportOutcome outcome = ExportAnimationFile(doc, settings, path, progress, &reason);
    if (progressShown) err << "\n";
    if (outcome == ExportOutcome::kWritten) return kCliOk;
    err << "cellscribe-cli: " << file::FailureMessage("write", path, reason) << "\n";
    return kCliFailed;
}
