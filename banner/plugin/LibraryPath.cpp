#include "LibraryPath.h"

#include <climits>
#include <cstdlib>
#include <dlfcn.h>

namespace banner_plugin {

std::string LibraryPath() {
    Dl_info info{};
    // Any address inside this library names the library.
    if (!dladdr(reinterpret_cast<void*>(&LibraryPath), &info) || !info.dli_fname) return {};
    char resolved[PATH_MAX];
    if (!realpath(info.dli_fname, resolved)) return info.dli_fname;
    return resolved;
}

std::string FontFolder() {
    const std::string path = LibraryPath();
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return "fonts";
    return path.substr(0, slash) + "/fonts";
}

} // namespace banner_plugin
