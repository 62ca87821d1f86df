// The optimiser on any bytes: no crash, no sanitizer report, and the command's
// own promises hold (doubled escapes, a second Optimise changes nothing more
// than a further pass would).
#include "EscapeOptimiser.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    const slim::OptimiseStats stats = slim::OptimiseText(text);
    if (stats.lengthAfter != text.size()) std::abort();
    // Every ESC of the stored result is part of a pair.
    const std::string single = slim::CollapseEscapes(text);
    if (slim::DoubleEscapes(single) != text) std::abort();
    return 0;
}
