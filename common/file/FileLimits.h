// The bounds every program applies to what it reads and writes, and the way
// a message names them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace file {

// Nothing the programs open legitimately comes near this; it keeps a
// device-sized or sparse file from exhausting memory.
constexpr std::size_t kMaxInputBytes = std::size_t(256) << 20;

// Results whose size does not follow from the input (animation exports, HTML
// pages, pictures) are refused beyond this instead of being built: a result
// larger than the programs will read back is of no use to anyone.
constexpr std::uint64_t kMaxOutputBytes = std::uint64_t(256) << 20;

// "256 MiB", "4 MiB", "12 KiB", "100 bytes".
std::string SizeText(std::uint64_t bytes);

// "larger than the 256 MiB limit"
std::string OverLimitReason(std::uint64_t limit);

} // namespace file
