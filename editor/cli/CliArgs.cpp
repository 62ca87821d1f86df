#include "cli/CliArgs.h"

#include <climits>

#include "animation/AnimationExport.h"
#include "file/FileReason.h"
#include "number/StrictInt.h"

namespace {

// Argument text echoed in a message, quoted and made harmless.
std::string Quoted(const std::string& text) {
    return "\"" + file::Printable(text) + "\"";
}

// The keys "--option" accepts; the others only mean something to the window.
bool OptionKeyAllowed(const std::string& key) {
    static const char* const kKeys[] = {"EscType",      "ConvertReverse",   "OutputLightEsc",
                                        "CrossLineEsc", "DefaultHighlight", "AutoSizeNotCe3Doc",
                                        "PageWidth",    "PageHeight",       "DetectUtf8"};
    for (const char* k : kKeys)
        if (key == k) return true;
    return false;
}

bool IsExportKey(const std::string& key) {
    for (const auto& k : AnimationExportSettings::Keys())
        if (key == k.key) return true;
    return false;
}

bool ParseOption(const std::string& value, CliArgs& parsed, std::ostream& err) {
    const std::size_t eq = value.find('=');
    if (eq == std::string::npos) {
        err << "cellscribe-cli: --option needs KEY=VALUE, not " << Quoted(value) << "\n";
        return false;
    }
    const std::string key = value.substr(0, eq);
    const std::string v = value.substr(eq + 1);
    bool ok;
    if (OptionKeyAllowed(key)) {
        ok = SetOptionFromText(parsed.options, key, v);
    } else if (IsExportKey(key)) {
        ok = SetOptionFromText(parsed.animation, key, v);
    } else {
        err << "cellscribe-cli: unknown option key " << Quoted(key) << "\n";
        return false;
    }
    if (!ok) err << "cellscribe-cli: bad value " << Quoted(v) << " for " << key << "\n";
    return ok;
}

} // namespace

bool ParseCliArgs(const std::vector<std::string>& args, std::size_t positionals, bool frameAllowed,
                  CliArgs& parsed, std::ostream& err) {
    parsed = CliArgs();
    parsed.options.ResetOptions();
    parsed.animation.Reset();
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--codepage" || a == "--encoding" || a == "--to") {
            if (i + 1 >= args.size()) {
                err << "cellscribe-cli: " << a << " needs a value\n";
                return false;
            }
            const std::string& value = args[++i];
            if (a == "--codepage") {
                const auto cp = number::ParseStrictInt(value, 0, INT_MAX);
                if (!cp || (*cp != 936 && *cp != 437 && *cp != 950)) {
                    err << "cellscribe-cli: bad code page " << Quoted(value)
                        << " (936, 437 or 950)\n";
                    return false;
                }
                parsed.codePage = static_cast<int>(*cp);
            } else if (a == "--encoding") {
                if (value != "utf-8" && value != "UTF-8" && value != "native") {
                    err << "cellscribe-cli: bad encoding " << Quoted(value) << " (utf-8 or native)\n";
                    return false;
                }
                parsed.utf8 = value != "native";
            } else {
                if (value != "document" && value != "ans" && value != "bin" && value != "xbin") {
                    err << "cellscribe-cli: bad form " << Quoted(value)
                        << " (document, ans, bin or xbin)\n";
                    return false;
                }
                parsed.to = value;
            }
            continue;
        }
        if (a == "--option" || a == "--frame") {
            if (i + 1 >= args.size()) {
                err << "cellscribe-cli: " << a << " needs a value\n";
                return false;
            }
            const std::string& value = args[++i];
            if (a == "--option") {
                if (!ParseOption(value, parsed, err)) return false;
                continue;
            }
            if (!frameAllowed) {
                err << "cellscribe-cli: --frame is not an argument of this command\n";
                return false;
            }
            const auto frame = number::ParseStrictInt(value, 1, INT_MAX);
            if (!frame) {
                err << "cellscribe-cli: bad frame number " << Quoted(value)
                    << " (frames count from 1)\n";
                return false;
            }
            parsed.frame = *frame;
            parsed.hasFrame = true;
            continue;
        }
        if (a.size() > 1 && a.rfind("--", 0) == 0) {
            err << "cellscribe-cli: unknown argument " << Quoted(a) << "\n";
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

int CliFrameIndex(const CliArgs& parsed, int frameCount, std::ostream& err) {
    if (parsed.frame >= 1 && parsed.frame <= frameCount) return static_cast<int>(parsed.frame - 1);
    err << "cellscribe-cli: frame " << parsed.frame << " does not exist: ";
    if (frameCount == 1)
        err << "the document has one frame, frame 1\n";
    else
        err << "the document has frames 1 to " << frameCount << "\n";
    return -1;
}
