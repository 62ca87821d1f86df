// The images of the toolbox's tools (18 x 18) and of the attribute
// toolbar's buttons, drawn at start-up like the main toolbar's.
#pragma once

#include <QIcon>

namespace tool_images {
constexpr int kToolSize = 18;
// The image of a tool (32000-32009) or attribute command (31027-31034,
// 31011); a null icon for any other id.
QIcon Icon(int commandId);
} // namespace tool_images
