// "export-animation" with "--format asciicast|gif|apng": the animation as a
// file for players outside a board, with "--progress" for a progress line on
// standard error. Without --format it is the text export of the built-in
// command. It paints pictures, so it is only in builds with the render floor.
#pragma once

#include "cli/CliCommands.h"

int CliExportAnimationFile(const std::vector<std::string>& args, std::ostream& out,
                           std::ostream& err);
