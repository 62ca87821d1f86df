// The command-line parsers of both tools on arbitrary argument lists (the
// input split at zero bytes): they answer, never crash, and a frame they
// accept counts from 1. Nothing is read or written.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "OptimiserCli.h"
#include "app/StartupArguments.h"
#include "cli/CliArgs.h"

namespace {

void Check(bool ok) {
    if (!ok) __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args;
    std::string current;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            args.push_back(current);
            current.clear();
        } else {
            current.push_back(static_cast<char>(data[i]));
        }
    }
    args.push_back(current);
    if (args.size() > 64) return 0;

    for (std::size_t positionals = 0; positionals <= 2; ++positionals) {
        for (bool frameAllowed : {false, true}) {
            CliArgs parsed;
            std::ostringstream err;
            const bool ok = ParseCliArgs(args, positionals, frameAllowed, parsed, err);
            const std::string message = err.str();
            // Success says nothing; failure says one line.
            Check(ok == message.empty());
            if (!ok) Check(message.find('\n') == message.size() - 1);
            if (ok) {
                Check(parsed.positional.size() == positionals);
                Check(parsed.frame >= 1);
                Check(frameAllowed || !parsed.hasFrame);
                Check(CliFrameIndex(parsed, INT_MAX, err) == parsed.frame - 1);
            }
        }
    }

    slim::CheckCliArguments(args);

    std::ostringstream out, err;
    const int status = CheckStartupArguments(args, out, err);
    Check(status == kContinueStartup || status == 0 || status == 2);
    Check((status == 2) == !err.str().empty());
    return 0;
}
