// The toolbar images (16x15, drawn here rather than shipped as bitmaps) and
// the program icon.
#pragma once

#include <QIcon>

namespace slim {

QIcon CommandIcon(int commandId);
QIcon ProgramIcon();

} // namespace slim
