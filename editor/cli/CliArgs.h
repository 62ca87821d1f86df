// The arguments every cellscribe-cli subcommand takes: positional file
// names, "--option KEY=VALUE" into the options record or the export
// settings, and "--frame N" (counted from 1, as the editor numbers frames)
// where the subcommand allows it.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "settings/AppOptions.h"

struct CliArgs {
    std::vector<std::string> positional;
    CAppOptions options;
    AnimationExportSettings animation;
    bool hasFrame = false;
    long long frame = 1; // 1-based
    // --codepage 936|437|950: the code page a text is read in (0: the file decides).
    int codePage = 0;
    // --encoding utf-8: text written as UTF-8 instead of the document's code page.
    bool utf8 = false;
    // --to document|ans|bin|xbin: the form `convert` writes.
    std::string to = "document";
};

// False, with one line on `err`, for anything the subcommand does not take.
bool ParseCliArgs(const std::vector<std::string>& args, std::size_t positionals, bool frameAllowed,
                  CliArgs& parsed, std::ostream& err);

// The frame the arguments name, as an index, or -1 with one line on `err`
// naming the valid range.
int CliFrameIndex(const CliArgs& parsed, int frameCount, std::ostream& err);
