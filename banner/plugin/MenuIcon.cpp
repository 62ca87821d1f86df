#include "MenuIcon.h"

#include <QBuffer>
#include <QImage>

namespace banner_plugin {

std::string MenuIconPng() {
    // A block letter A on a light tile: the banner's own kind of lettering.
    static const char* const kRows[16] = {
        "................", "................", "......####......", ".....##..##.....",
        "....##....##....", "....##....##....", "...##......##...", "...##......##...",
        "...##########...", "...##########...", "..##........##..", "..##........##..",
        "..##........##..", ".###........###.", "................", "................"};
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(QColor(0xFF, 0xF4, 0xD0));
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if (kRows[y][x] == '#') image.setPixelColor(x, y, QColor(0xB0, 0x20, 0x20));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return std::string(bytes.constData(), std::size_t(bytes.size()));
}

} // namespace banner_plugin
