// One optimiser pass with the memo of rewrites, learning and then knowing,
// against the same pass without one (every sequence by the rules), on any
// bytes: the memo's common step must give the plain pass's result exactly,
// also when writing into the text it reads. The text lies in a block of its
// exact size, so a read past its end is a finding.
#include "OptimiserPass.h"
#include "SgrRewriteMemo.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::unique_ptr<char[]> copy(new char[size ? size : 1]);
    std::memcpy(copy.get(), data, size);
    const std::string_view text(copy.get(), size);
    // Kept from input to input, as from pass to pass: what a memo holds does
    // not depend on the text.
    static slim::SgrRewriteMemo kept;
    for (slim::TerminalStart start : {slim::TerminalStart::Board, slim::TerminalStart::Plain}) {
        slim::ByteBuffer plain, learning, knowing;
        slim::RunPass(text, plain, start, nullptr);
        slim::SgrRewriteMemo memo;
        slim::RunPass(text, learning, start, &memo);
        slim::RunPass(text, knowing, start, &memo);
        if (learning.view() != plain.view() || knowing.view() != plain.view()) std::abort();
        for (bool shift : {false, true}) {
            slim::ByteBuffer inPlace, spare;
            inPlace.Append(text);
            const bool inText = slim::RunPassInPlace(inPlace, spare, start, &kept, shift);
            if ((inText ? inPlace : spare).view() != plain.view()) std::abort();
        }
    }
    return 0;
}
