// Why a file operation failed, in the words a message gives the user:
// "cannot read FILE: it is a FIFO".
#pragma once

#include <string>
#include <string_view>
#include <sys/types.h>

namespace file {

// The system's text for an error number, starting lower case
// ("permission denied", "no space left on device").
std::string ErrnoReason(int error);

// What kind of file a mode says, for refusing it: "it is a FIFO",
// "it is a folder", "it is a character device", ...; empty for a regular file.
std::string KindReason(mode_t mode);

// Outside text as a message may show it: control bytes (a line end, an
// escape that a terminal would act on) become \xNN, so a message stays one
// harmless line whatever a name holds.
std::string Printable(std::string_view text);

// "cannot <verb> <path>: <reason>", the path given once (made Printable).
std::string FailureMessage(const char* verb, const std::string& path, const std::string& reason);

} // namespace file
