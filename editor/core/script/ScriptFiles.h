// Script files beside the program: the engine kind of a file name, the
// sorted list of the Script folder and the menu text of an entry.
#pragma once

#include <string>
#include <vector>

namespace script {

// 0 for ".vbs", 1 for ".js" (ASCII case ignored), 2 for anything else, a
// name without an extension included.
int EngineKindOf(const std::string& fileName);

// The folder of the script files: "Script" in `appDirectory`, or, when there
// is none, a folder whose name is "script" in another case. Empty when there
// is no such folder.
std::string ScriptDirectory(const std::string& appDirectory);

// The names of the script files (".vbs" and ".js", not beginning with ".")
// in `directory`, sorted with ASCII case ignored. Folders are left out.
std::vector<std::string> ListScriptFiles(const std::string& directory);

// The script files of the Script folders of `roots`, in the order of
// ListScriptFiles; a name found in an earlier root hides the same name (ASCII
// case ignored) in a later one.
struct ScriptListing {
    std::vector<std::string> names;
    std::vector<std::string> paths;
};
ScriptListing ListScriptFolders(const std::vector<std::string>& roots);

// "&%d  %s": the 1-based number, two spaces, the file name.
std::string ScriptMenuText(int index, const std::string& fileName);

// Byte comparison with ASCII letters folded, as the list is sorted.
int CompareNoCase(const std::string& a, const std::string& b);

} // namespace script
