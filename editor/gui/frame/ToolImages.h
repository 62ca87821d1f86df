// The images of the toolbox's tools (18 x 18) and of the attribute
// toolbar's buttons, drawn at start-up like the main toolbar's: each command
// row names its image, or gives its own picture.
#pragma once

#include <QIcon>
#include <QImage>

namespace tool_images {
constexpr int kToolSize = 18;
// The image of a command row that has one; a null icon for any other id.
QIcon Icon(int commandId);
// A row's own picture (see CommandRow::picture) as an 18 x 18 image.
QImage FromPicture(const char* pixels);
} // namespace tool_images
