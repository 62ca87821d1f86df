#include "program/HelpPage.h"

#include <algorithm>
#include <cctype>

namespace help {

namespace {

constexpr std::size_t kTermColumn = 18; // longer terms get their text on the next line

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos
                                                                     : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

void AppendEntries(std::string& out, const std::vector<Entry>& entries) {
    for (const Entry& e : entries) {
        std::string head = "  " + e.term;
        const std::vector<std::string> lines = Lines(e.text);
        const std::string indent(kTermColumn, ' ');
        if (head.size() + 2 > kTermColumn) {
            out += head + "\n";
            head = indent;
        } else {
            head.resize(kTermColumn, ' ');
        }
        for (std::size_t i = 0; i < lines.size(); ++i)
            out += (i == 0 ? head : indent) + lines[i] + "\n";
    }
}

// Text for roff: backslashes and minus signs escaped, newlines as spaces, and
// a line never begins with a control character.
std::string Roff(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\\')
            out += "\\e";
        else if (c == '-')
            out += "\\-";
        else if (c == '\n')
            out += ' ';
        else
            out += c;
    }
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
    return out;
}

std::string Upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

void AppendManEntries(std::string& out, const std::vector<Entry>& entries) {
    for (const Entry& e : entries) {
        const std::string flag = FlagOf(e.term);
        const std::string rest = e.term.substr(flag.size());
        if (rest.empty())
            out += ".TP\n.B " + Roff(flag) + "\n";
        else // the flag in bold, its argument in italics
            out += ".TP\n.BI \"" + Roff(flag) + " \" \"" + Roff(rest.substr(1)) + "\"\n";
        out += Roff(e.text) + "\n";
    }
}

} // namespace

std::string FlagOf(const std::string& term) {
    return term.substr(0, term.find(' '));
}

std::string HelpText(const Page& page) {
    std::string out;
    for (std::size_t i = 0; i < page.usage.size(); ++i)
        out += (i == 0 ? "usage: " : "       ") + page.program + " " + page.usage[i] + "\n";
    if (!page.options.empty()) {
        out += page.optionsHeading + "\n";
        AppendEntries(out, page.options);
    }
    if (!page.files.empty()) {
        out += "files:\n";
        AppendEntries(out, page.files);
    }
    for (const std::string& note : page.notes)
        out += note + "\n";
    return out;
}

std::string ManPage(const Page& page) {
    std::string out;
    out += ".\\\" Made from the program's own option table; do not edit.\n";
    out += ".TH " + Upper(page.program) + " 1 \"\" \"" + Roff(page.version) +
           "\" \"User Commands\"\n";
    out += ".SH NAME\n" + Roff(page.program) + " \\- " + Roff(page.summary) + "\n";
    out += ".SH SYNOPSIS\n";
    for (std::size_t i = 0; i < page.usage.size(); ++i) {
        if (i > 0) out += ".br\n";
        out += ".B " + Roff(page.program) + "\n" + Roff(page.usage[i]) + "\n";
    }
    if (!page.description.empty()) {
        out += ".SH DESCRIPTION\n";
        for (std::size_t i = 0; i < page.description.size(); ++i)
            out += (i > 0 ? ".PP\n" : "") + Roff(page.description[i]) + "\n";
    }
    if (!page.options.empty()) {
        out += ".SH OPTIONS\n";
        AppendManEntries(out, page.options);
    }
    if (!page.notes.empty()) {
        out += ".SH NOTES\n";
        for (std::size_t i = 0; i < page.notes.size(); ++i)
            out += (i > 0 ? ".PP\n" : "") + Roff(page.notes[i]) + "\n";
    }
    if (!page.files.empty()) {
        out += ".SH FILES\n";
        AppendManEntries(out, page.files);
    }
    return out;
}

} // namespace help
