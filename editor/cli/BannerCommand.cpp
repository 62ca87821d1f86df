#include "cli/BannerCommand.h"

#include "cli/CliCommands.h"
#include "codepage/CodePage.h"
#include "core/BannerCodePage.h"
#include "core/BannerCompose.h"
#include "core/BannerFont.h"
#include "file/FileReason.h"
#include "gbk/Gbk.h"
#include "number/StrictInt.h"

#include <cerrno>

namespace {

bool ParseSpacing(const std::string& text, int& spacing) {
    const auto v = number::ParseStrictInt(text, -banner::kMaxSpacing, banner::kMaxSpacing);
    if (!v) return false;
    spacing = static_cast<int>(*v);
    return true;
}

} // namespace

int CliBanner(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string fontPath, text;
    bool haveFont = false, haveText = false, optionsDone = false;
    int spacing = 1;
    int codePage = codepage::kGbk;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (!optionsDone && a == "--") {
            optionsDone = true;
        } else if (!optionsDone && (a == "--font" || a == "--spacing" || a == "--codepage")) {
            if (i + 1 >= args.size()) {
                err << "cellscribe-cli: " << a << " needs a value\n";
                return kCliFailed;
            }
            const std::string& value = args[++i];
            if (a == "--font") {
                fontPath = value;
                haveFont = true;
            } else if (a == "--codepage") {
                const auto cp = number::ParseStrictInt(value, 0, 65535);
                if (!cp || !codepage::IsKnown(int(*cp))) {
                    err << "cellscribe-cli: bad code page \"" << file::Printable(value)
                        << "\" (936, 437 or 950)\n";
                    return kCliFailed;
                }
                codePage = int(*cp);
            } else if (!ParseSpacing(value, spacing)) {
                err << "cellscribe-cli: bad spacing \"" << file::Printable(value)
                    << "\" (a whole number from " << -banner::kMaxSpacing << " to "
                    << banner::kMaxSpacing << ")\n";
                return kCliFailed;
            }
        } else if (!optionsDone && a.size() > 1 && a[0] == '-' && a[1] == '-') {
            err << "cellscribe-cli: unknown option \"" << file::Printable(a) << "\"\n";
            return kCliFailed;
        } else if (haveText) {
            err << "cellscribe-cli: banner takes one TEXT; quote text with blanks\n";
            return kCliFailed;
        } else {
            text = a;
            haveText = true;
        }
    }
    if (!haveFont || !haveText) {
        err << "cellscribe-cli: banner needs --font FILE.fnt and TEXT\n";
        return kCliFailed;
    }

    banner::CBannerFont font;
    std::string reason;
    if (!font.Load(fontPath, &reason)) {
        if (reason.empty()) reason = "not a banner font";
        err << "cellscribe-cli: " << file::FailureMessage("read", fontPath, reason) << "\n";
        return kCliFailed;
    }
    if (font.FontHeight() == 0) {
        err << "cellscribe-cli: \"" << file::Printable(fontPath) << "\" has no valid fontheight\n";
        return kCliFailed;
    }

    // Composed in the font's GBK cells, then written in the chosen code page
    // with every character keeping its cells.
    std::size_t replaced = 0;
    const std::string composed = banner::BannerInCodePage(
        banner::ComposeBanner(font, gbk::FromUtf8(text), spacing), codePage, &replaced);
    if (replaced > 0)
        err << "cellscribe-cli: " << replaced << " character" << (replaced == 1 ? "" : "s")
            << " that " << codepage::DisplayName(codePage) << " lacks became \"?\"\n";
    // Line 0 is always empty: the text starts with CR LF.
    std::size_t pos = 2;
    while (pos <= composed.size()) {
        std::size_t end = composed.find("\r\n", pos);
        if (end == std::string::npos) end = composed.size();
        out.write(composed.data() + pos, static_cast<std::streamsize>(end - pos));
        out.put('\n');
        pos = end + 2;
    }
    errno = 0;
    out.flush();
    if (out) return kCliOk;
    // `out` is standard output when the program runs: name it, with the
    // system's reason when the failed write left one.
    err << "cellscribe-cli: "
        << file::FailureMessage("write", "standard output", file::ErrnoReason(errno ? errno : EIO))
        << "\n";
    return kCliFailed;
}
