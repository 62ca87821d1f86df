#include "file/FileLimits.h"

namespace file {

std::string SizeText(std::uint64_t bytes) {
    if (bytes >= (std::uint64_t(1) << 20) && bytes % (std::uint64_t(1) << 20) == 0)
        return std::to_string(bytes >> 20) + " MiB";
    if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + " bytes";
}

std::string OverLimitReason(std::uint64_t limit) {
    return "larger than the " + SizeText(limit) + " limit";
}

} // namespace file
