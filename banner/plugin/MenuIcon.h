// The plug-in's 16x16 menu icon as PNG bytes.
#pragma once

#include <string>

namespace banner_plugin {
std::string MenuIconPng();
}
