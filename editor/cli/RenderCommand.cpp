#include "cli/RenderCommand.h"

#include "cli/AnimationFileCommand.h"

#include <climits>
#include <ostream>

#include "document/CellscribeDoc.h"
#include "file/FileReason.h"
#include "number/StrictInt.h"
#include "settings/AppOptions.h"
#include "render/RenderToPng.h"
#include "cli/RenderUsage.h"

int CliRender(const std::vector<std::string>& args, std::ostream&, std::ostream& err) {
    std::vector<std::string> files;
    long long frame = 1; // counted from 1, as the editor numbers frames
    long long cellWidth = 8;
    long long codePage = 0; // the file decides
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--codepage") {
            const auto v = i + 1 < args.size() ? number::ParseStrictInt(args[i + 1], 0, INT_MAX)
                                               : std::nullopt;
            if (!v || (*v != 936 && *v != 437 && *v != 950)) {
                err << "cellscribe-cli: --codepage needs 936, 437 or 950\n";
                return kCliFailed;
            }
            codePage = *v;
            ++i;
        } else if (a == "--frame" || a == "--cell-width") {
            if (i + 1 >= args.size()) {
                err << "cellscribe-cli: " << a << " needs a value\n";
                return kCliFailed;
            }
            const std::string& value = args[++i];
            const bool isFrame = a == "--frame";
            const auto v = isFrame ? number::ParseStrictInt(value, 1, INT_MAX)
                                   : number::ParseStrictInt(value, 1, kMaxRenderCellWidth);
            if (!v) {
                err << "cellscribe-cli: bad value for " << a << ": " << file::Printable(value)
                    << (isFrame ? " (frames count from 1)" : " (1 to 64)") << "\n";
                return kCliFailed;
            }
            (isFrame ? frame : cellWidth) = *v;
        } else if (!a.empty() && a[0] == '-' && a != "-") {
            err << "cellscribe-cli: unknown option " << file::Printable(a) << "\n";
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
    DocumentOptions documentOptions = options.Document();
    documentOptions.codePage = static_cast<int>(codePage);
    if (!doc.Open(files[0], documentOptions, &error)) {
        err << "cellscribe-cli: " << file::FailureMessage("read", files[0], error) << "\n";
        return kCliFailed;
    }
    if (frame > doc.FrameCount()) {
        err << "cellscribe-cli: frame " << frame << " does not exist: ";
        if (doc.FrameCount() == 1)
            err << "the document has one frame, frame 1\n";
        else
            err << "the document has frames 1 to " << doc.FrameCount() << "\n";
        return kCliFailed;
    }
    if (!RenderFrameToPng(doc.Page(static_cast<int>(frame - 1)), files[1],
                          static_cast<int>(cellWidth), &error)) {
        err << "cellscribe-cli: " << file::FailureMessage("write", files[1], error) << "\n";
        return kCliFailed;
    }
    return kCliOk;
}

const std::vector<CliCommand>& CliCommandsWithRender() {
    static const std::vector<CliCommand> commands = [] {
        std::vector<CliCommand> all = BuiltinCliCommands();
        for (CliCommand& c : all)
            if (std::string(c.name) == "export-animation")
                c = {"export-animation", kExportAnimationFileUsage, CliExportAnimationFile};
        all.push_back({"render", kRenderUsage, CliRender});
        return all;
    }();
    return commands;
}
