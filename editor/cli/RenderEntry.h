// The one symbol the render module exports to the Qt-free cellscribe-cli.
#pragma once

#include <ostream>
#include <string>
#include <vector>

// Runs "render" with its arguments (after the subcommand's name) and answers
// the exit status. Both sides are built together, so C++ types may cross.
extern "C" int CellscribeRenderMain(const std::vector<std::string>& args, std::ostream& out,
                                    std::ostream& err);

namespace cli_render {

using RenderMainFn = int (*)(const std::vector<std::string>&, std::ostream&, std::ostream&);
constexpr const char kEntryName[] = "CellscribeRenderMain";
// Where the module lies, relative to the program's folder.
constexpr const char kModulePath[] = "lib/CellscribeRender.so";

} // namespace cli_render
