// A recovery copy as the editor reads it at start-up: the bounded header,
// then the document behind it opened as a document is. A header that parses
// must say the same when written again.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "document/CellscribeDoc.h"
#include "recovery/RecoveryFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    RecoveryHeader header;
    std::string_view document;
    if (recovery_file::Parse(bytes, header, document) != recovery_file::ParseStatus::Ok) return 0;
    if (document.data() < bytes.data() || document.data() + document.size() != bytes.data() + size)
        __builtin_trap();
    if (header.originalPath.size() > recovery_file::kMaxPathBytes) __builtin_trap();
    const std::string again = recovery_file::HeaderBytes(header);
    if (bytes.substr(0, again.size()) != again || again.size() + document.size() != size)
        __builtin_trap();
    CCellscribeDoc doc;
    std::string error;
    if (doc.OpenRecovered(document, header.originalPath, header.saveKind, header.saveKindSettled,
                          DocumentOptions(), &error)) {
        if (!doc.IsModified() || doc.Path() != header.originalPath) __builtin_trap();
    }
    return 0;
}
