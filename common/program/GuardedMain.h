// What every program's main does around its work: an allocation failure or
// any exception that escapes becomes one line on standard error and exit
// status 2 instead of an abort, and a failed write to standard output (a full
// disk, /dev/full) is an error rather than a silent success.
#pragma once

#include <functional>

namespace program {

constexpr int kExitFailed = 2;

// Runs `body` and answers its status; `name` starts the message line.
int RunGuarded(const char* name, const std::function<int()>& body);

// After a run that succeeded (`status` 0): flushes standard output, and when
// that or an earlier write failed prints "NAME: cannot write standard output:
// REASON" and answers kExitFailed. Any other status is answered as it is.
int FinishStandardOutput(const char* name, int status);

} // namespace program
