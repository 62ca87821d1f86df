// Reading an input whole: a regular file (opened without blocking, so a FIFO
// or a device named as input is refused instead of waited on), or standard
// input where the program allows "-". Every read stops at a bound.
#pragma once

#include <cstddef>
#include <string>

#include "file/FileReason.h"
#include "file/ReadBuffer.h"

namespace file {

enum class ReadStatus { Ok, Missing, Failed };

// Reads the regular file at `path` into `bytes` (cleared first). Missing: it
// or one of its folders does not exist. Failed: anything else, including a
// file that is not regular or is larger than `maxBytes`. `reason` (when
// given) says why in a message's words.
ReadStatus ReadRegularFile(const std::string& path, std::size_t maxBytes, std::string& bytes,
                           std::string* reason = nullptr);

// ReadRegularFile into a buffer that is not zero-filled first. A large file
// is read by a few threads, each a share of it, where the program allows
// workers (workers::Allow). `failure` (when given) holds the reason as data.
ReadStatus ReadRegularFile(const std::string& path, std::size_t maxBytes, CReadBuffer& bytes,
                           std::string* reason = nullptr, FileFailure* failure = nullptr);

// Opens `path` for reading under the rules of ReadRegularFile and hands the
// descriptor over (the caller closes it), with the size the file announces;
// -1 with `status` and `reason` when it is refused. For readers that fill a
// buffer of their own.
int OpenRegularFile(const std::string& path, std::size_t maxBytes, std::size_t& size,
                    ReadStatus& status, std::string* reason = nullptr,
                    FileFailure* failure = nullptr);

// Reads an open descriptor to its end; fails when it holds more than `maxBytes`.
bool ReadDescriptor(int fd, std::size_t maxBytes, std::string& bytes,
                    std::string* reason = nullptr);

// The name standard input goes by in messages.
constexpr const char* kStandardInputName = "standard input";

// "-" reads standard input, any other name a regular file.
ReadStatus ReadInputOrStdin(const std::string& name, std::size_t maxBytes, std::string& bytes,
                            std::string* reason = nullptr);

} // namespace file
