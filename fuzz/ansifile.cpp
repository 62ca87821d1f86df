// Opening arbitrary bytes as ANSI text (never a document: the bytes are put
// behind a first line that is not one), with UTF-16 detection and fitting.
#include <cstddef>
#include <cstdint>
#include <string>

#include "document/CellscribeDoc.h"
#include "document/Sauce.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    CCellscribeDoc doc;
    DocumentOptions options;
    options.autoSizeNotCe3Doc = true;
    options.pageWidth = 40;
    options.pageHeight = 10;
    std::string error;
    // A text whose second line is "<AnsiDocument>" belongs to the other
    // target; an XBIN or BIN picture may be refused (too large, cut short).
    if (!doc.OpenFromBytes(bytes, options, &error) && !doc.OpenWasTruncated()) {
        const sauce::Split split = sauce::SplitFile(bytes);
        const bool picture = bytes.rfind("XBIN\x1A", 0) == 0 ||
                             (split.record && split.record->dataType == sauce::kDataBinaryText);
        if (bytes.find("<AnsiDocument>") == std::string::npos && !picture) __builtin_trap();
        if (doc.FrameCount() != 1 || doc.PageWidth() != 80) __builtin_trap(); // left as it was
    }
    if (doc.PageWidth() < 1 || doc.PageWidth() > CCellscribeDoc::kMaxPageWidth ||
        doc.PageHeight() < 1 || doc.PageHeight() > CCellscribeDoc::kMaxPageHeight)
        __builtin_trap();
    options.autoSizeNotCe3Doc = false;
    doc.OpenFromBytes(bytes, options, &error);
    return 0;
}
