// The "render" subcommand: a frame painted by the canvas paint routine into a
// PNG. It links the editor's Qt side: the program reaches it through the
// render module (RenderLoader.h), tests link it directly.
#pragma once

#include "cli/CliCommands.h"

int CliRender(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The built-in subcommands plus render, in-process.
const std::vector<CliCommand>& CliCommandsWithRender();
