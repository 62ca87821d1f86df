// Where this library lies, so the plug-in finds its "fonts" folder beside it.
#pragma once

#include <string>

namespace banner_plugin {

// The absolute path of the loaded library; empty when unknown.
std::string LibraryPath();
// The folder of LibraryPath() followed by "/fonts".
std::string FontFolder();

} // namespace banner_plugin
