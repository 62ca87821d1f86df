// Why a file operation failed, in the words a message gives the user:
// "cannot read FILE: it is a FIFO".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace file {

// The same reasons as data, for a program that words them itself (the
// editor, in its interface language).
struct FileFailure {
    enum class Kind { None, System, NotRegular, OverLimit };
    Kind kind = Kind::None;
    int errorNumber = 0;     // System: the error number
    mode_t mode = 0;         // NotRegular: what the file is
    std::uint64_t limit = 0; // OverLimit: the bound in bytes
};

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
