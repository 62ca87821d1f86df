#include "document/SceneSave.h"

#include "document/CellscribeDoc.h"
#include "document/Sauce.h"

namespace {

// A cell's attributes as the VGA's attribute byte, its colours in the VGA's order.
std::uint8_t ByteOfAttr(const CellAttr& a) {
    const int fg = VgaColourIndex(a.reverse ? a.background : a.foreground);
    const int bg = VgaColourIndex(a.reverse ? a.foreground : a.background);
    return static_cast<std::uint8_t>((fg & 7) | (a.bold ? 0x08 : 0) | ((bg & 7) << 4) |
                                     (a.blink ? 0x80 : 0));
}

// The document's record, or a fresh one, made to describe `content` of
// `dataType` and `fileType`.
std::string SauceFor(const CCellscribeDoc& document, std::uint8_t dataType, std::uint8_t fileType,
                     std::size_t contentLength) {
    sauce::Record r = document.Scene().sauce ? *document.Scene().sauce : sauce::Record();
    r.dataType = dataType;
    r.fileType = fileType;
    r.author = document.author.substr(0, 20);
    r.tInfo[0] = r.tInfo[1] = r.tInfo[2] = r.tInfo[3] = 0;
    sauce::SetIceColours(r, document.Scene().iceColours);
    return sauce::Encode(r, static_cast<std::uint32_t>(contentLength));
}

} // namespace

binary_text::Picture PictureOfFrame(const CCellscribeDoc& document, int frame) {
    const CAnsiPage& page = document.Page(frame);
    binary_text::Picture p;
    p.width = page.Width();
    p.height = page.Height();
    p.chars.reserve(std::size_t(p.width) * std::size_t(p.height));
    p.attrs.reserve(p.chars.capacity());
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            p.chars.push_back(page.Byte(x, y));
            p.attrs.push_back(ByteOfAttr(page.Attr(x, y)));
        }
    const SceneInfo& scene = document.Scene();
    p.iceColours = scene.iceColours;
    p.palette = scene.palette;
    p.fontHeight = scene.fontHeight;
    p.font = scene.font;
    return p;
}

std::string BinFileOfFrame(const CCellscribeDoc& document, int frame) {
    const binary_text::Picture p = PictureOfFrame(document, frame);
    std::string file = binary_text::WriteBin(p);
    // BIN says nothing of its width: 160 columns unless a record tells.
    const bool recordNeeded = p.width != 160 || document.Scene().sauce || p.iceColours;
    if (recordNeeded && p.width % 2 == 0 && p.width / 2 <= 255)
        file += SauceFor(document, sauce::kDataBinaryText, std::uint8_t(p.width / 2), file.size());
    return file;
}

std::string XBinFileOfFrame(const CCellscribeDoc& document, int frame) {
    std::string file = binary_text::WriteXBin(PictureOfFrame(document, frame), true);
    if (document.Scene().sauce) file += SauceFor(document, sauce::kDataXBin, 0, file.size());
    return file;
}
