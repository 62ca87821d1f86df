// "render" for the Qt-free program: its module is loaded on first use, so
// the other subcommands start without Qt, fonts or the PNG encoder.
#pragma once

#include <string>

#include "cli/CliCommands.h"

// The module's path: beside the running program, never from the current
// folder or the environment, so what gets loaded cannot be steered from outside.
std::string CliRenderModulePath();

// Loads the module and runs "render", which prints on the process's standard
// output and error (the program's `out` and `err`); when the module cannot be
// loaded, says why on `err` and answers kCliFailed.
int CliRenderFromModule(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The built-in subcommands plus render through the module.
const std::vector<CliCommand>& CliCommandsWithRenderModule();
