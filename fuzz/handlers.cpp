// The rewrite of JScript handler heads: never reads out of bounds, keeps
// every line where it was, and leaves text without a handler head unchanged.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "script/HandlerSyntax.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string source(reinterpret_cast<const char*>(data), size);
    const script::RewrittenScript out = script::RewriteHandlers(source);
    const auto lines = [](const std::string& s) { return std::count(s.begin(), s.end(), '\n'); };
    if (lines(out.text) != lines(source)) std::abort();
    if (out.handlers.empty() && out.text != source) std::abort();
    return 0;
}
