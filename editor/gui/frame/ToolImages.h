// The images of the toolbox's tools (18 x 18) and of the attribute
// toolbar's buttons, drawn at start-up like the main toolbar's: each command
// row names its image, or gives its own picture.
#pragma once

#include <QIcon>

namespace tool_images {
constexpr int kToolSize = 18;
// The image of a command row that has one; a null icon for any other id.
QIcon Icon(int commandId);
} // namespace tool_images
