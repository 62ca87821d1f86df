#include "BashCompletion.h"

#include <algorithm>
#include <sstream>

namespace userdocs {

namespace {

std::string Join(const std::vector<std::string>& words) {
    std::string out;
    for (const std::string& w : words)
        out += (out.empty() ? "" : " ") + w;
    return out;
}

// A shell function name from the program's: letters, digits and '_'.
std::string FunctionName(const std::string& program) {
    std::string name = "_";
    for (char c : program)
        name += (std::isalnum(static_cast<unsigned char>(c)) ? c : '_');
    return name;
}

} // namespace

std::vector<std::string> FlagsOfUsage(const std::string& usage) {
    std::vector<std::string> flags;
    std::istringstream words(usage);
    std::string word;
    while (words >> word) {
        word.erase(std::remove_if(word.begin(), word.end(),
                                  [](char c) { return c == '[' || c == ']'; }),
                   word.end());
        if (word.size() > 2 && word.compare(0, 2, "--") == 0 &&
            std::find(flags.begin(), flags.end(), word) == flags.end())
            flags.push_back(word);
    }
    return flags;
}

std::string BashCompletion(const std::string& program, const std::vector<CliCommand>& commands) {
    std::vector<std::string> names;
    for (const CliCommand& c : commands)
        names.push_back(c.name);
    std::vector<std::string> numeric;
    std::string out;
    out += "# bash completion for " + program + "; made from its command table, do not edit.\n";
    out += FunctionName(program) + "() {\n";
    out += "    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}\n";
    out += "    COMPREPLY=()\n";
    out += "    if [ \"$COMP_CWORD\" -eq 1 ]; then\n";
    out += "        COMPREPLY=($(compgen -W \"" + Join(names) + " --help\" -- \"$cur\"))\n";
    out += "        return\n";
    out += "    fi\n";
    // Values that are not file names: nothing to offer. Files: by extension where it is fixed.
    out += "    case \"$prev\" in\n";
    out += "    --frame | --spacing | --cell-width | --option) return ;;\n";
    out += "    --format) COMPREPLY=($(compgen -W \"asciicast gif apng text\" -- \"$cur\")); "
           "return ;;\n";
    out += "    --font) COMPREPLY=($(compgen -f -X '!*.fnt' -- \"$cur\") $(compgen -d -- \"$cur\")); "
           "return ;;\n";
    out += "    esac\n";
    out += "    if [[ \"$cur\" == -* ]]; then\n";
    out += "        case \"${COMP_WORDS[1]}\" in\n";
    for (const CliCommand& c : commands)
        out += "        " + std::string(c.name) + ") COMPREPLY=($(compgen -W \"" +
               Join(FlagsOfUsage(c.usage)) + "\" -- \"$cur\")) ;;\n";
    out += "        esac\n";
    out += "        return\n";
    out += "    fi\n";
    out += "    COMPREPLY=($(compgen -f -- \"$cur\"))\n";
    out += "}\n";
    out += "complete -o filenames -F " + FunctionName(program) + " " + program + "\n";
    return out;
}

} // namespace userdocs
