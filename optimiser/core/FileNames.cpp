#include "FileNames.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace slim {
namespace {

std::size_t FileNameStart(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? 0 : slash + 1;
}

} // namespace

std::string HtmPathFor(const std::string& path) {
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos || dot < FileNameStart(path)) return path + ".htm";
    return path.substr(0, dot) + ".htm";
}

std::string WithDefaultExtension(const std::string& path, const std::string& extension) {
    if (path.empty() || path.find('.', FileNameStart(path)) != std::string::npos) return path;
    return path + extension;
}

std::vector<std::string> FindAnsFiles(const std::string& folder) {
    namespace fs = std::filesystem;
    std::vector<std::string> found;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeEc;
        if (!it->is_regular_file(typeEc)) continue;
        std::string name = it->path().filename().string();
        if (name.size() < 4) continue;
        std::string ext = name.substr(name.size() - 4);
        std::transform(ext.begin(), ext.end(), ext.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (ext == ".ans") found.push_back(fs::absolute(it->path(), typeEc).string());
    }
    std::sort(found.begin(), found.end());
    return found;
}

} // namespace slim
