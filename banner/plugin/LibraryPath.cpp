#include "LibraryPath.h"

#include <climits>
#include <cstdlib>
#include <dlfcn.h>
#include <sys/stat.h>

namespace banner_plugin {

std::string LibraryPath() {
    Dl_info info{};
    // Any address inside this library names the library.
    if (!dladdr(reinterpret_cast<void*>(&LibraryPath), &info) || !info.dli_fname) return {};
    char resolved[PATH_MAX];
    if (!realpath(info.dli_fname, resolved)) return info.dli_fname;
    return resolved;
}

std::string FontFolderBeside(const std::string& libraryPath, bool (*isDirectory)(const std::string&)) {
    const std::size_t slash = libraryPath.rfind('/');
    if (slash == std::string::npos) return "fonts";
    const std::string folder = libraryPath.substr(0, slash);
    const std::string beside = folder + "/fonts";
    if (isDirectory(beside)) return beside;
    // Installed, the library lies in PREFIX/lib/cellscribe/plugin and the
    // fonts, being data, in PREFIX/share/cellscribe/plugin/fonts.
    const std::string installedTail = "/lib/cellscribe/plugin";
    if (folder.size() > installedTail.size() &&
        folder.compare(folder.size() - installedTail.size(), installedTail.size(),
                       installedTail) == 0) {
        const std::string shared = folder.substr(0, folder.size() - installedTail.size()) +
                                   "/share/cellscribe/plugin/fonts";
        if (isDirectory(shared)) return shared;
    }
    return beside;
}

std::string FontFolder() {
    return FontFolderBeside(LibraryPath(), [](const std::string& path) {
        struct stat info {};
        return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
    });
}

} // namespace banner_plugin
