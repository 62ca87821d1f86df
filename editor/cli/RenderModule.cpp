// lib/CellscribeRender.so: "render" and everything it needs (Qt Gui, fonts,
// zlib), loaded by cellscribe-cli only when that subcommand runs.
#include "cli/RenderCommand.h"
#include "cli/RenderEntry.h"
#include "workers/Workers.h"

extern "C" __attribute__((visibility("default"))) int
CellscribeRenderMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // The module holds its own copy of the allowance: a batch run, like the program.
    workers::Allow(0);
    return CliRender(args, out, err);
}
