// A program's command line described once, as data: the --help text and the
// manual page are both made from it, so the two cannot say different things.
#pragma once

#include <string>
#include <vector>

namespace help {

// An option or a file with what it does; "\n" in `text` starts a new line
// in the help text and is a space in the manual page.
struct Entry {
    std::string term; // "--home DIR", "-o OUT"
    std::string text;
};

struct Page {
    std::string program; // "Slimcode"
    std::string version; // "Slimcode 1.0"
    std::string summary; // the manual's one-line description
    // Each a way to call the program, without its name.
    std::vector<std::string> usage;
    std::string optionsHeading = "options:";
    std::vector<Entry> options;
    // Paragraphs after the options, in both texts.
    std::vector<std::string> notes;
    // The manual page's DESCRIPTION, before the options.
    std::vector<std::string> description;
    // Files the program reads or writes: help text and manual page.
    std::vector<Entry> files;
};

// The --help text: "usage: PROGRAM USAGE0", further usages aligned below,
// the options, then the notes.
std::string HelpText(const Page& page);

// The manual page (section 1) in roff.
std::string ManPage(const Page& page);

// The flag of an option term: its first word ("--home" of "--home DIR").
std::string FlagOf(const std::string& term);

} // namespace help
