// Opening arbitrary bytes as the editor opens a file: document header,
// frames, or ANSI text. Saving what was opened must work too.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "document/CellscribeDoc.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CCellscribeDoc doc;
    DocumentOptions options;
    options.autoSizeNotCe3Doc = size % 2 == 0;
    std::string error;
    doc.OpenFromBytes(std::string_view(reinterpret_cast<const char*>(data), size), options, &error);
    if (doc.FrameCount() < 1 || doc.PageWidth() < 1 || doc.PageHeight() < 1) __builtin_trap();
    // Big pages are legitimate but slow to write again; the writer has its own target.
    if (static_cast<std::size_t>(doc.FrameCount()) * doc.PageWidth() * doc.PageHeight() < 200000) {
        std::string saved = doc.SaveToBytes(AnsiOutputOptions());
        CCellscribeDoc again;
        if (!again.OpenFromBytes(saved, DocumentOptions(), &error)) __builtin_trap();
        if (again.FrameCount() != doc.FrameCount()) __builtin_trap();
    }
    return 0;
}
