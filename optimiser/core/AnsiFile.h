// Raw-byte file access shared by the window and the command line: ANSI files
// are GBK bytes and must never pass through a text codec on the way in or out.
#pragma once

#include "ByteBuffer.h"

#include <istream>
#include <string>
#include <string_view>

namespace slim {

enum class LoadStatus { Unreadable, Empty, Loaded };

// Reads the whole file (a regular file within file::kMaxInputBytes); `text`
// is what comes before its first zero byte. Empty: the file had no bytes at
// all (it is ignored without a message). `reason` says why it was unreadable.
LoadStatus LoadAnsiFile(const std::string& path, std::string& text, std::string* reason = nullptr);

// The same into a buffer, for large files: one read into room sized from the
// file's length (files that do not know their length are read in blocks).
// `afterZero`, when given, gets the number of bytes cut off from the first
// zero byte on (0 without one).
LoadStatus LoadAnsiFile(const std::string& path, ByteBuffer& text, std::string* reason = nullptr,
                        std::size_t* afterZero = nullptr);
// Any stream, read whole within file::kMaxInputBytes and cut at its first zero byte.
bool LoadAnsiStream(std::istream& in, ByteBuffer& text, std::string* reason = nullptr,
                    std::size_t* afterZero = nullptr);

// Everything before the first zero byte: the texts are C strings at heart.
std::string_view CutAtZero(std::string_view bytes);

// Saves through file::COutputFile: a sibling temporary file renamed over
// `path`, so a failed save leaves the old file whole; links, modes, devices
// and FIFOs as that class keeps them. `reason` says why it failed.
bool SaveFileAtomically(const std::string& path, std::string_view bytes,
                        std::string* reason = nullptr);

// A message for a file that failed: "不能读取文件 PATH: REASON".
std::string FileMessage(const char* message, const std::string& path, const std::string& reason);

} // namespace slim
