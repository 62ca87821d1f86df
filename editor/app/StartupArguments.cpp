#include "app/StartupArguments.h"

#include "file/FileReason.h"

namespace {

const char kUsage[] = "usage: Cellscribe [--home DIR] [FILE]\n"
                      "  --home DIR   the folder of the settings file (else $CELLSCRIBE_HOME,\n"
                      "               else the program's folder)\n"
                      "  --help       this text\n"
                      "  --version    the version\n"
                      "FILE is a document, an ANSI file, a terminal file or a text file.\n";

const char kVersion[] = "Cellscribe 3.0\n";

// Qt's options that take a value; the others (-reverse, -nograb, ...) stand alone.
bool QtOptionTakesValue(const std::string& a) {
    static const char* const kOptions[] = {
        "-platform",    "-platformpluginpath", "-platformtheme", "-plugin",     "-qwindowgeometry",
        "-qwindowicon", "-qwindowtitle",       "-style",         "-stylesheet", "-session",
        "-display",     "-geometry",           "-title",         "-name",       "-qmljsdebugger"};
    for (const char* o : kOptions)
        if (a == o) return true;
    return false;
}

} // namespace

int CheckStartupArguments(const std::vector<std::string>& args, std::ostream& out,
                          std::ostream& err) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            out << kUsage;
            return 0;
        }
        if (a == "--version") {
            out << kVersion;
            return 0;
        }
        if (a == "--home") {
            if (i + 1 >= args.size()) {
                err << "Cellscribe: --home needs a folder; try Cellscribe --help\n";
                return 2;
            }
            ++i;
            continue;
        }
        if (a.rfind("--home=", 0) == 0) continue;
        if (a.rfind("--", 0) == 0 && a.size() > 2) {
            err << "Cellscribe: unknown option \"" << file::Printable(a)
                << "\"; try Cellscribe --help\n";
            return 2;
        }
        if (QtOptionTakesValue(a)) ++i;
    }
    return kContinueStartup;
}
