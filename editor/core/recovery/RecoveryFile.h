// The recovery copy of a document: a short header (where the document was
// saved last, when the copy was made, the form a save writes) followed by
// the document in its own file format, up to the end of the file.
//
//   CellscribeRecovery 1\n
//   Path <length>\n<path bytes>\n
//   Time <seconds since 1970>\n
//   Kind <0 document | 1 ANSI text> <1 settled | 0 not yet>\n
//   Document\n
//   <the document file's bytes>
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "document/FileKind.h"
#include "page/PieceSink.h"

struct RecoveryHeader {
    std::string originalPath; // empty for an untitled document
    std::int64_t savedAt = 0; // seconds since 1970, UTC
    FileKind saveKind = FileKind::Document;
    bool saveKindSettled = true;
};

namespace recovery_file {

// Bounds of the header: longer paths or headers are refused, not read.
constexpr std::size_t kMaxPathBytes = 4096;
constexpr std::size_t kMaxHeaderBytes = kMaxPathBytes + 256;

// The header's bytes; the document follows them directly.
std::string HeaderBytes(const RecoveryHeader& header);

enum class ParseStatus { Ok, NotRecovery, Damaged };

// Reads the header of `bytes`; on Ok `document` is the rest of the bytes.
// Never reads past the end, never more than kMaxHeaderBytes of header.
ParseStatus Parse(std::string_view bytes, RecoveryHeader& header, std::string_view& document);

} // namespace recovery_file
