#include "app/StartupArguments.h"

#include "file/FileReason.h"
#include "program/HelpPage.h"

namespace {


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

const help::Page& EditorHelp() {
    static const help::Page page = [] {
        help::Page p;
        p.program = "Cellscribe";
        p.version = "Cellscribe 3.0";
        p.summary = "editor of ANSI art in the GBK code page";
        p.usage = {"[--home DIR] [FILE...]"};
        p.options = {
            {"--home DIR", "the user's folder: settings and the user's own character sets,\n"
                           "scripts and plug-ins (else $CELLSCRIBE_HOME, else the build\n"
                           "tree's folder when it is writable, else\n"
                           "$XDG_CONFIG_HOME/cellscribe or ~/.config/cellscribe)"},
            {"--help", "this text"},
            {"--version", "the version"},
        };
        p.notes = {"FILE is a document, an ANSI file, a terminal file or a text file.",
                   "With several files the first opens in this editor and each of the\n"
                   "others in an editor process of its own."};
        p.description = {
            "Cellscribe edits ANSI art in the GBK code page: pictures of characters under the "
            "16-colour palette and the bold, blink, underline and reverse attributes, and "
            "animations of several frames. It opens its own document format (.ced), ANSI files "
            "(.ans, .asc), terminal files and text files.",
            "Each start is a process and a window of its own: a second start with a file opens "
            "that file in a new editor window."};
        p.files = {
            {"Cellscribe.ini", "the settings, in the user's folder"},
            {"CharSet.ini", "the character sets: the user's copy when there is one, else the\n"
                            "shipped one; a change is saved into the user's folder"},
            {"language/", "language files, the user's and the shipped ones"},
            {"Script/", "scripts for the Script menu, from the user's folder and the\n"
                        "program's; AutoRun.vbs or AutoRun.js runs at start-up"},
            {"plugin/", "plug-ins, the user's and the shipped ones; the user's win by name"},
        };
        return p;
    }();
    return page;
}

int CheckStartupArguments(const std::vector<std::string>& args, std::ostream& out,
                          std::ostream& err) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            out << help::HelpText(EditorHelp());
            return 0;
        }
        if (a == "--version") {
            out << EditorHelp().version << "\n";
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

std::vector<std::string> FileArguments(const std::vector<std::string>& args) {
    std::vector<std::string> files;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--home" || QtOptionTakesValue(a)) {
            ++i;
            continue;
        }
        if (!a.empty() && a[0] == '-' && a != "-") continue;
        files.push_back(a);
    }
    return files;
}
