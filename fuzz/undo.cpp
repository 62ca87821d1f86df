// Edits, undos and redos read from the input, checked against a model page
// after every action (the script of the undo property test).
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "EditScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    editscript::CEditScript script(data, size);
    const std::string failure = script.Run();
    if (!failure.empty()) {
        std::fprintf(stderr, "%s\n", failure.c_str());
        __builtin_trap();
    }
    return 0;
}
