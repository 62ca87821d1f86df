// Where this library lies, so the plug-in finds its "fonts" folder beside it.
#pragma once

#include <string>

namespace banner_plugin {

// The absolute path of the loaded library; empty when unknown.
std::string LibraryPath();
// The "fonts" folder beside the library at `libraryPath`; for an installed
// library (PREFIX/lib/cellscribe/plugin) without one, the installed fonts in
// PREFIX/share/cellscribe/plugin/fonts when that folder exists.
std::string FontFolderBeside(const std::string& libraryPath,
                             bool (*isDirectory)(const std::string&));
// FontFolderBeside for this library.
std::string FontFolder();

} // namespace banner_plugin
