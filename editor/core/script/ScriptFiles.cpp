#include "script/ScriptFiles.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace script {

namespace fs = std::filesystem;

namespace {

unsigned char Fold(unsigned char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

} // namespace

int CompareNoCase(const std::string& a, const std::string& b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char x = Fold(static_cast<unsigned char>(a[i]));
        const unsigned char y = Fold(static_cast<unsigned char>(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

int EngineKindOf(const std::string& fileName) {
    const std::size_t dot = fileName.rfind('.');
    if (dot == std::string::npos) return 2;
    const std::string ext = fileName.substr(dot + 1);
    if (CompareNoCase(ext, "vbs") == 0) return 0;
    if (CompareNoCase(ext, "js") == 0) return 1;
    return 2;
}

std::string ScriptDirectory(const std::string& appDirectory) {
    std::error_code ec;
    const fs::path exact = fs::path(appDirectory) / "Script";
    if (fs::is_directory(exact, ec)) return exact.string();
    // The folder is named without regard to case where the editor came from.
    for (fs::directory_iterator it(appDirectory, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (CompareNoCase(name, "script") == 0 && it->is_directory(ec)) return it->path().string();
    }
    return {};
}

std::vector<std::string> ListScriptFiles(const std::string& directory) {
    std::vector<std::string> names;
    if (directory.empty()) return names;
    std::error_code ec;
    for (fs::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.empty() || name[0] == '.' || EngineKindOf(name) == 2) continue;
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        names.push_back(name);
    }
    // Names equal but for case keep a fixed order among themselves.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const int c = CompareNoCase(a, b);
        return c != 0 ? c < 0 : a < b;
    });
    return names;
}

ScriptListing ListScriptFolders(const std::vector<std::string>& roots) {
    std::vector<std::pair<std::string, std::string>> found; // name, path
    for (const std::string& root : roots) {
        const std::string directory = ScriptDirectory(root);
        for (const std::string& name : ListScriptFiles(directory)) {
            const bool hidden = std::any_of(found.begin(), found.end(), [&name](const auto& f) {
                return CompareNoCase(f.first, name) == 0;
            });
            if (!hidden) found.emplace_back(name, (fs::path(directory) / name).string());
        }
    }
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        const int c = CompareNoCase(a.first, b.first);
        return c != 0 ? c < 0 : a.first < b.first;
    });
    ScriptListing listing;
    for (auto& [name, path] : found) {
        listing.names.push_back(std::move(name));
        listing.paths.push_back(std::move(path));
    }
    return listing;
}

std::string ScriptMenuText(int index, const std::string& fileName) {
    return "&" + std::to_string(index + 1) + "  " + fileName;
}

} // namespace script
