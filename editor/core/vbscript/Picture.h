// LoadPicture's object: a picture over a file's bytes with the members
// scripts read (Handle, the default, hPal, Type, Width and Height). What the
// bytes are is read from their header alone: BMP (and RLE), PNG, GIF, JPEG,
// icons, placeable WMF and EMF.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "HostObject.h"

namespace vbs {

// The picture types as the Type member answers them.
enum PictureType : std::int32_t {
    kPicNone = 0,
    kPicBitmap = 1,
    kPicMetafile = 2,
    kPicIcon = 3,
    kPicEnhMetafile = 4,
};

struct PictureHeader {
    std::int32_t type = kPicNone;
    // The size in HIMETRIC (0.01 mm), as Width and Height answer it.
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// What the bytes are; none when they are no picture this reader knows.
std::optional<PictureHeader> ReadPictureHeader(std::string_view bytes);

// A picture of those bytes, with a handle no other picture of this run has.
std::shared_ptr<IHostObject> MakePicture(std::string bytes, const PictureHeader& header);
// The empty picture (LoadPicture of no name): handle 0, type none.
std::shared_ptr<IHostObject> MakeEmptyPicture();

// LoadPicture(path): the file read under the file layer's bounds; error 53
// for a missing file, 70 for one the user may not read, 75 for one that
// cannot be read otherwise, 481 for bytes that are no picture.
CVariant LoadPictureFile(const std::string& path);

} // namespace vbs
