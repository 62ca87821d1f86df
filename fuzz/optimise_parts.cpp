// One optimiser pass shared out in parts against the same pass on one thread,
// on any bytes, into separate buffers and over the text itself: the joined
// parts must give the whole pass's result exactly.
// The first byte picks the number of parts and their least size.
#include "OptimiserPass.h"
#include "OptimiserPassParts.h"
#include "SgrRewriteMemo.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const int threads = 2 + data[0] % 7;
    const std::size_t minPart = 1 + (data[0] >> 3) * 8;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    // Kept from input to input, as from pass to pass: what a memo holds does
    // not depend on the text.
    static slim::SgrRewriteMemo memo;
    static slim::PassPartsWork work;
    for (slim::TerminalStart start : {slim::TerminalStart::Board, slim::TerminalStart::Plain}) {
        slim::ByteBuffer whole, parts;
        slim::RunPass(text, whole, start, &memo);
        slim::RunPassInParts(text, parts, start, threads, work, minPart);
        if (whole.view() != parts.view()) std::abort();
        for (bool shift : {false, true}) {
            slim::ByteBuffer over, spare;
            over.Append(text);
            const bool inText =
                slim::RunPassInPartsInPlace(over, spare, start, threads, work, shift, minPart);
            if ((inText ? over : spare).view() != whole.view()) std::abort();
        }
    }
    return 0;
}
