#include "animation/BoundedExport.h"

#include "file/FileLimits.h"
#include "file/OutputFile.h"

ExportOutcome WriteBoundedExport(const std::string& path, std::uint64_t upperBound,
                                 const ExportProducer& produce, std::string* reason,
                                 std::uint64_t limit) {
    if (limit == 0) limit = file::kMaxOutputBytes;
    std::string why;
    if (upperBound > limit) {
        std::uint64_t size = 0;
        // Counting stops at the limit: beyond it the exact figure changes nothing.
        const bool made = produce(
            [&size, limit](std::string_view piece) {
                size += piece.size();
                return size <= limit;
            },
            true, &why);
        if (size > limit) {
            if (reason)
                *reason = "the export would be more than " + std::to_string(limit) + " bytes, " +
                          file::OverLimitReason(limit);
            return ExportOutcome::kTooLarge;
        }
        if (!made) {
            if (reason) *reason = why;
            return why.empty() ? ExportOutcome::kStopped : ExportOutcome::kFailed;
        }
    }
    file::COutputFile out;
    if (!out.Open(path, &why)) {
        if (reason) *reason = why;
        return ExportOutcome::kFailed;
    }
    bool writeFailed = false;
    const bool made = produce(
        [&out, &writeFailed](std::string_view piece) {
            if (out.Write(piece)) return true;
            writeFailed = true;
            return false;
        },
        false, &why);
    if (!made) {
        if (writeFailed) {
            // After a failed write the commit fails with that write's reason
            // and leaves the target as it was.
            out.Commit(&why);
        } else {
            out.Abort();
        }
        if (reason) *reason = why;
        return why.empty() ? ExportOutcome::kStopped : ExportOutcome::kFailed;
    }
    if (!out.Commit(&why)) {
        if (reason) *reason = why;
        return ExportOutcome::kFailed;
    }
    return ExportOutcome::kWritten;
}
