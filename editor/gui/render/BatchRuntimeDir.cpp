#include "render/BatchRuntimeDir.h"

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

std::string& MadeFolder() {
    static std::string folder;
    return folder;
}

void RemoveMadeFolder() {
    // Only an empty folder goes: anything put there is left for the user to see.
    if (!MadeFolder().empty()) ::rmdir(MadeFolder().c_str());
}

} // namespace

void ProvideBatchRuntimeDir() {
    const char* set = std::getenv("XDG_RUNTIME_DIR");
    if ((set && *set) || !MadeFolder().empty()) return;
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/cellscribe-runtime-XXXXXX";
    if (!::mkdtemp(pattern.data())) return; // Qt then falls back, with its warning
    MadeFolder() = pattern;
    std::atexit(RemoveMadeFolder);
    ::setenv("XDG_RUNTIME_DIR", pattern.c_str(), 1);
}
