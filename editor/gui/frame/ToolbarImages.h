// The 25 images of the main toolbar's image list (16 x 16), drawn at start-up
// so the program carries no bitmap artwork. The menus use the same images.
#pragma once

#include <QIcon>
#include <QPixmap>

namespace toolbar_images {

constexpr int kImageCount = 25;
constexpr int kImageSize = 16;

// Image `index` (0..24); an index outside the list gives a null pixmap.
QPixmap Image(int index);
QIcon Icon(int index);

} // namespace toolbar_images
