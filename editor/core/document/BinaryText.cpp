#include "document/BinaryText.h"

namespace binary_text {

namespace {

constexpr std::uint8_t kBlankAttr = 0x07; // light grey on black

// The reason as data and as the English the command line shows.
bool Fail(std::string* error, OpenProblem* problem, OpenProblem::Kind kind,
          std::vector<std::string> values = {}) {
    OpenProblem why{kind, std::move(values)};
    if (error) *error = PictureProblemText(why);
    if (problem) *problem = std::move(why);
    return false;
}

void Blank(Picture& p, int width, int height) {
    p.width = width;
    p.height = height;
    p.chars.assign(std::size_t(width) * std::size_t(height), ' ');
    p.attrs.assign(p.chars.size(), kBlankAttr);
}

std::uint16_t U16(std::string_view s, std::size_t at) {
    return std::uint16_t(std::uint8_t(s[at]) | (std::uint8_t(s[at + 1]) << 8));
}

void PutU16(std::string& out, std::uint16_t v) {
    out += char(v & 0xFF);
    out += char(v >> 8);
}

// XBIN header flags.
constexpr std::uint8_t kHasPalette = 0x01, kHasFont = 0x02, kCompressed = 0x04;
constexpr std::uint8_t kNonBlink = 0x08, kFont512 = 0x10;

// One row compressed: runs of up to 64 cells, each of the four kinds chosen
// by what repeats at its start.
void CompressRow(const std::uint8_t* chars, const std::uint8_t* attrs, int width,
                 std::string& out) {
    int x = 0;
    while (x < width) {
        int same = 1; // cells equal in both bytes
        while (x + same < width && same < 64 && chars[x + same] == chars[x] &&
               attrs[x + same] == attrs[x])
            ++same;
        if (same >= 2) {
            out += char(0xC0 | (same - 1));
            out += char(chars[x]);
            out += char(attrs[x]);
            x += same;
            continue;
        }
        int sameChar = 1, sameAttr = 1;
        while (x + sameChar < width && sameChar < 64 && chars[x + sameChar] == chars[x])
            ++sameChar;
        while (x + sameAttr < width && sameAttr < 64 && attrs[x + sameAttr] == attrs[x])
            ++sameAttr;
        if (sameChar >= 3 && sameChar >= sameAttr) {
            out += char(0x40 | (sameChar - 1));
            out += char(chars[x]);
            for (int i = 0; i < sameChar; ++i)
                out += char(attrs[x + i]);
            x += sameChar;
        } else if (sameAttr >= 3) {
            out += char(0x80 | (sameAttr - 1));
            out += char(attrs[x]);
            for (int i = 0; i < sameAttr; ++i)
                out += char(chars[x + i]);
            x += sameAttr;
        } else {
            // A plain run until something repeats again.
            int n = 1;
            while (x + n < width && n < 64 &&
                   !(x + n + 1 < width && chars[x + n + 1] == chars[x + n] &&
                     attrs[x + n + 1] == attrs[x + n]))
                ++n;
            out += char(n - 1);
            for (int i = 0; i < n; ++i) {
                out += char(chars[x + i]);
                out += char(attrs[x + i]);
            }
            x += n;
        }
    }
}

} // namespace

bool ReadBin(std::string_view content, int width, const Limits& limits, Picture* out,
             std::string* error, OpenProblem* problem) {
    if (width <= 0 || width > limits.maxWidth)
        return Fail(error, problem, OpenProblem::Kind::BinWidthOutOfRange, {std::to_string(width)});
    const std::size_t cells = content.size() / 2;
    const std::size_t rows = (cells + std::size_t(width) - 1) / std::size_t(width);
    if (rows > std::size_t(limits.maxHeight))
        return Fail(error, problem, OpenProblem::Kind::BinTooManyRows, {std::to_string(rows)});
    Picture p;
    Blank(p, width, rows == 0 ? 1 : int(rows));
    for (std::size_t i = 0; i < cells; ++i) {
        p.chars[i] = std::uint8_t(content[2 * i]);
        p.attrs[i] = std::uint8_t(content[2 * i + 1]);
    }
    *out = std::move(p);
    return true;
}

std::string WriteBin(const Picture& picture) {
    std::string out;
    out.reserve(picture.chars.size() * 2);
    for (std::size_t i = 0; i < picture.chars.size(); ++i) {
        out += char(picture.chars[i]);
        out += char(picture.attrs[i]);
    }
    return out;
}

bool ReadXBin(std::string_view file, const Limits& limits, Picture* out, std::string* error,
              OpenProblem* problem) {
    if (file.size() < 11 || file.compare(0, 5, "XBIN\x1A") != 0)
        return Fail(error, problem, OpenProblem::Kind::XBinNoHeader);
    const int width = U16(file, 5), height = U16(file, 7);
    const int fontHeight = std::uint8_t(file[9]);
    const std::uint8_t flags = std::uint8_t(file[10]);
    if (width <= 0 || width > limits.maxWidth || height <= 0 || height > limits.maxHeight)
        return Fail(error, problem, OpenProblem::Kind::XBinSizeOutOfRange,
                    {std::to_string(width), std::to_string(height)});
    std::size_t at = 11;
    Picture p;
    Blank(p, width, height);
    p.iceColours = (flags & kNonBlink) != 0;
    if (flags & kHasPalette) {
        if (file.size() < at + 48) return Fail(error, problem, OpenProblem::Kind::XBinPaletteCutShort);
        std::array<std::uint8_t, 48> palette;
        for (std::size_t i = 0; i < 48; ++i)
            palette[i] = std::uint8_t(file[at + i]) & 0x3F;
        p.palette = palette;
        at += 48;
    }
    if (flags & kHasFont) {
        if (fontHeight < 1 || fontHeight > 32)
            return Fail(error, problem, OpenProblem::Kind::XBinFontHeightOutOfRange,
                        {std::to_string(fontHeight)});
        const std::size_t size = std::size_t(fontHeight) * ((flags & kFont512) ? 512 : 256);
        if (file.size() < at + size) return Fail(error, problem, OpenProblem::Kind::XBinFontCutShort);
        p.fontHeight = fontHeight;
        p.font.assign(file.begin() + std::ptrdiff_t(at), file.begin() + std::ptrdiff_t(at + size));
        at += size;
    }
    const std::size_t cells = p.chars.size();
    std::size_t cell = 0;
    const auto byte = [&](std::uint8_t* b) {
        if (at >= file.size()) return false;
        *b = std::uint8_t(file[at++]);
        return true;
    };
    if (!(flags & kCompressed)) {
        for (; cell < cells && at + 1 < file.size(); ++cell) {
            p.chars[cell] = std::uint8_t(file[at]);
            p.attrs[cell] = std::uint8_t(file[at + 1]);
            at += 2;
        }
    } else {
        std::uint8_t head = 0;
        while (cell < cells && byte(&head)) {
            const int kind = head >> 6;
            const std::size_t count = std::size_t(head & 0x3F) + 1;
            if (cell + count > cells)
                return Fail(error, problem, OpenProblem::Kind::XBinRowsPastPicture);
            std::uint8_t c = 0, a = 0;
            if ((kind == 1 || kind == 3) && !byte(&c)) break;
            if ((kind == 2 || kind == 3) && !byte(&a)) break;
            for (std::size_t i = 0; i < count; ++i, ++cell) {
                if (kind == 0 && !(byte(&c) && byte(&a))) break;
                if (kind == 1 && !byte(&a)) break;
                if (kind == 2 && !byte(&c)) break;
                p.chars[cell] = c;
                p.attrs[cell] = a;
            }
        }
    }
    *out = std::move(p);
    return true;
}

std::string WriteXBin(const Picture& picture, bool compress) {
    std::string out = "XBIN\x1A";
    PutU16(out, std::uint16_t(picture.width));
    PutU16(out, std::uint16_t(picture.height));
    const bool hasFont = !picture.font.empty();
    std::uint8_t flags = 0;
    if (picture.palette) flags |= kHasPalette;
    if (hasFont) flags |= kHasFont;
    if (hasFont && picture.font.size() == std::size_t(picture.fontHeight) * 512) flags |= kFont512;
    if (compress) flags |= kCompressed;
    if (picture.iceColours) flags |= kNonBlink;
    out += char(hasFont ? picture.fontHeight : 16);
    out += char(flags);
    if (picture.palette)
        for (const std::uint8_t v : *picture.palette)
            out += char(v & 0x3F);
    if (hasFont) out.append(picture.font.begin(), picture.font.end());
    if (!compress) return out + WriteBin(picture);
    for (int y = 0; y < picture.height; ++y) {
        const std::size_t row = std::size_t(y) * std::size_t(picture.width);
        CompressRow(picture.chars.data() + row, picture.attrs.data() + row, picture.width, out);
    }
    return out;
}

} // namespace binary_text
