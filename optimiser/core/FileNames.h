// Path rules of the Save as HTM proposal, the save dialogs and Browse.
#pragma once

#include <string>
#include <vector>

namespace slim {

// The path with its extension replaced by ".htm", or ".htm" appended when the
// file name has none. Only the file-name part is looked at: a "." in a folder
// name is not an extension.
std::string HtmPathFor(const std::string& path);

// `path` with `extension` (".ans") appended when its file name has no ".".
std::string WithDefaultExtension(const std::string& path, const std::string& extension);

// Full paths of the files in `folder` matching "*.ans" (any letter case, as on
// the original platform), sorted by name.
std::vector<std::string> FindAnsFiles(const std::string& folder);

} // namespace slim
