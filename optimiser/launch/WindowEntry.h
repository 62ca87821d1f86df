// The one symbol the window module exports to the Qt-free program.
#pragma once

// Runs the window with the program's own arguments and returns the exit status.
extern "C" int SlimcodeWindowMain(int argc, char** argv);

namespace slim {

using WindowMainFn = int (*)(int, char**);
constexpr const char kWindowEntryName[] = "SlimcodeWindowMain";
// Where the module lies, relative to the program's folder.
constexpr const char kWindowModulePath[] = "lib/SlimcodeWindow.so";
// Its name in the installed library folder, PREFIX/lib/cellscribe.
constexpr const char kInstalledWindowModule[] = "SlimcodeWindow.so";

} // namespace slim
