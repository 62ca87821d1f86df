// An export written to a file only when it fits the output limit: its size
// is known before the file is touched, from an upper bound when the format
// has one within the limit, otherwise by making the export once without
// keeping it and counting its bytes.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>

// Where bytes go; false when they could not be written.
using ByteSink = std::function<bool(std::string_view)>;

// Makes the export into the sink (`measuring`: the pass that only counts);
// false when it failed or was stopped (with a reason in `error`, empty when
// stopped by the user).
using ExportProducer =
    std::function<bool(const ByteSink& sink, bool measuring, std::string* error)>;

enum class ExportOutcome { kWritten, kTooLarge, kStopped, kFailed };

constexpr std::uint64_t kNoSizeBound = std::numeric_limits<std::uint64_t>::max();

// `reason` is set for kTooLarge ("the export would be N bytes, larger than
// the 256 MiB limit") and kFailed. The target is left as it was unless the
// outcome is kWritten.
ExportOutcome WriteBoundedExport(const std::string& path, std::uint64_t upperBound,
                                 const ExportProducer& produce, std::string* reason,
                                 std::uint64_t limit = 0);
