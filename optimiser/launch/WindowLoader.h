// Starts the window part of Slimcode from the Qt-free program.
#pragma once

#include <string>

namespace slim {

// The module's path: beside the running program, never from the current
// folder or the environment, so what gets loaded cannot be steered from outside.
std::string WindowModulePath();

// Loads the window module and hands it the arguments. When it cannot be
// loaded, says why on stderr and returns 2.
int RunWindow(int argc, char** argv);

} // namespace slim
