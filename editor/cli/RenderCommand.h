// The "render" subcommand: a frame painted by the canvas paint routine into a
// PNG. It links the editor's Qt side, so it is only in builds with the GUI.
#pragma once

#include "cli/CliCommands.h"

int CliRender(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The built-in subcommands plus render.
const std::vector<CliCommand>& CliCommandsWithRender();
