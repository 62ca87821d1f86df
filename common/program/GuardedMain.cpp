#include "program/GuardedMain.h"

#include "file/FileReason.h"

#include <cerrno>
#include <cstdio>
#include <exception>
#include <iostream>
#include <new>

namespace program {

int RunGuarded(const char* name, const std::function<int()>& body) {
    try {
        return body();
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "%s: out of memory\n", name);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", name, e.what());
    } catch (...) {
        std::fprintf(stderr, "%s: unexpected failure\n", name);
    }
    return kExitFailed;
}

int FinishStandardOutput(const char* name, int status) {
    // A failed run has said why already; one line is enough.
    if (status != 0) return status;
    errno = 0;
    std::cout.flush();
    const bool streamFailed = !std::cout;
    const bool flushFailed = std::fflush(stdout) != 0 || std::ferror(stdout);
    if (!streamFailed && !flushFailed) return status;
    const int error = errno != 0 ? errno : EIO;
    std::fprintf(stderr, "%s: cannot write standard output: %s\n", name,
                 file::ErrnoReason(error).c_str());
    return kExitFailed;
}

} // namespace program
