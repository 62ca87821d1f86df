// The one symbol the render module exports to the Qt-free cellscribe-cli.
// Only C types cross: the program carries its own copy of the C++ library
// (it starts faster without loading the shared one), the module and Qt use
// the shared one, so no C++ object, stream or exception may pass between them.
#pragma once

// Runs "render" with its arguments (after the subcommand's name), messages
// on the process's standard error, and answers the exit status. Nothing is
// thrown: a failure inside becomes one line and status 2.
extern "C" int CellscribeRenderMain(int argc, const char* const* argv);
// The same for "export-animation" with --format asciicast, gif or apng.
extern "C" int CellscribeAnimationFileMain(int argc, const char* const* argv);

namespace cli_render {

using RenderMainFn = int (*)(int, const char* const*);
constexpr const char kEntryName[] = "CellscribeRenderMain";
constexpr const char kAnimationEntryName[] = "CellscribeAnimationFileMain";
// Where the module lies, relative to the program's folder.
constexpr const char kModulePath[] = "lib/CellscribeRender.so";
// Its name among the installed libraries (PREFIX/lib/cellscribe).
constexpr const char kInstalledModule[] = "CellscribeRender.so";

} // namespace cli_render
