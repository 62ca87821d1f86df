// The class Banner of Cellplug.Banner: the plug-in members answered by name,
// on the editor's automation ABI only.
#pragma once

#include "dispatch/cellplug.h"

namespace banner_plugin {

constexpr const char* kProgId = "Cellplug.Banner";
constexpr const char* kClassId = "{8B1E4F52-3C6D-4A77-9E21-5D0C7B3A1F10}";

// A new Banner with one reference for the caller; null when out of memory.
cp_object* NewBanner();
// A picture object holding the bytes of an image file.
cp_object* NewPicture(const char* data, uint32_t size);
// Objects of this library still alive (banners and pictures).
int LiveObjects();

} // namespace banner_plugin
