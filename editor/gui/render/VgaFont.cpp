#include "render/VgaFont.h"

#include <cstring>
#include <unordered_map>
#include <zlib.h>

#include "codepage/CodePage.h"
#include "file/InputFile.h"

namespace vga_font {

namespace {

bool Fail(std::string* error, const char* why) {
    if (error) *error = why;
    return false;
}

std::uint32_t U32(std::string_view s, std::size_t at) {
    return std::uint32_t(std::uint8_t(s[at])) | (std::uint32_t(std::uint8_t(s[at + 1])) << 8) |
           (std::uint32_t(std::uint8_t(s[at + 2])) << 16) |
           (std::uint32_t(std::uint8_t(s[at + 3])) << 24);
}

// Fonts are small; anything that inflates past this is no console font.
constexpr std::size_t kMaxFontBytes = 4 << 20;

bool Inflate(std::string_view gz, std::string* out) {
    z_stream z{};
    if (inflateInit2(&z, 16 + MAX_WBITS) != Z_OK) return false;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(gz.data()));
    z.avail_in = uInt(gz.size());
    out->clear();
    char buffer[16384];
    int r = Z_OK;
    while (r == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(buffer);
        z.avail_out = sizeof buffer;
        r = inflate(&z, Z_NO_FLUSH);
        out->append(buffer, sizeof buffer - z.avail_out);
        if (out->size() > kMaxFontBytes) r = Z_DATA_ERROR;
    }
    inflateEnd(&z);
    return r == Z_STREAM_END;
}

// Decodes one UTF-8 character of a PSF 2 table at s[i], advancing i.
char32_t NextUtf8(std::string_view s, std::size_t& i) {
    const auto b = std::uint8_t(s[i++]);
    const int more = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    if (more <= 0) return more == 0 ? b : 0xFFFD;
    char32_t c = b & (0x3F >> more);
    for (int k = 0; k < more && i < s.size(); ++k)
        c = (c << 6) | (std::uint8_t(s[i++]) & 0x3F);
    return c;
}

// Puts the glyphs in CP437 order: each byte takes the glyph its Unicode
// character maps to, or the glyph of its own number when the table lacks it.
void Reorder(Font* font, const std::vector<std::uint8_t>& raw, std::size_t count,
             const std::unordered_map<char32_t, std::size_t>& byUnicode) {
    const std::size_t size = std::size_t(font->height) * std::size_t(font->rowBytes);
    font->glyphs.assign(256 * size, 0);
    for (int b = 0; b < 256; ++b) {
        std::size_t index = std::size_t(b);
        const auto it = byUnicode.find(codepage::Cp437ToUnicode(std::uint8_t(b)));
        if (it != byUnicode.end()) index = it->second;
        if (b == 0) index = byUnicode.count(U' ') ? byUnicode.at(U' ') : 0;
        if (index < count)
            std::memcpy(&font->glyphs[std::size_t(b) * size], &raw[index * size], size);
    }
}

} // namespace

bool Parse(std::string_view psf, Font* out, std::string* error) {
    Font font;
    std::size_t count = 0, headerSize = 0, glyphSize = 0;
    bool hasTable = false, psf2 = false;
    if (psf.size() >= 4 && std::uint8_t(psf[0]) == 0x36 && std::uint8_t(psf[1]) == 0x04) {
        const std::uint8_t mode = std::uint8_t(psf[2]);
        count = (mode & 0x01) ? 512 : 256;
        hasTable = (mode & 0x06) != 0;
        font.width = 8;
        font.height = std::uint8_t(psf[3]);
        headerSize = 4;
    } else if (psf.size() >= 32 && U32(psf, 0) == 0x864AB572u) {
        psf2 = true;
        headerSize = U32(psf, 8);
        hasTable = (U32(psf, 12) & 0x01) != 0;
        count = U32(psf, 16);
        glyphSize = U32(psf, 20);
        font.height = int(U32(psf, 24) > 64 ? 0 : U32(psf, 24));
        font.width = int(U32(psf, 28) > 32 ? 0 : U32(psf, 28));
        if (headerSize < 32 || headerSize > psf.size() || count == 0 || count > 65536)
            return Fail(error, "a PSF 2 header out of range");
    } else {
        return Fail(error, "not a PSF font");
    }
    if (font.width < 1 || font.width > 32 || font.height < 1 || font.height > 64)
        return Fail(error, "a glyph size out of range");
    font.rowBytes = (font.width + 7) / 8;
    const std::size_t size = std::size_t(font.height) * std::size_t(font.rowBytes);
    if (psf2 && glyphSize != size) return Fail(error, "a glyph size that does not add up");
    if (psf.size() - headerSize < count * size) return Fail(error, "glyphs cut short");
    std::vector<std::uint8_t> raw(psf.begin() + std::ptrdiff_t(headerSize),
                                  psf.begin() + std::ptrdiff_t(headerSize + count * size));
    std::unordered_map<char32_t, std::size_t> byUnicode;
    if (hasTable) {
        std::size_t at = headerSize + count * size;
        for (std::size_t glyph = 0; glyph < count && at < psf.size(); ++glyph) {
            bool sequence = false; // characters after a sequence mark combine: not ours
            while (at < psf.size()) {
                if (!psf2) {
                    if (at + 1 >= psf.size()) {
                        at = psf.size();
                        break;
                    }
                    const char32_t c = char32_t(std::uint8_t(psf[at]) | (std::uint8_t(psf[at + 1]) << 8));
                    at += 2;
                    if (c == 0xFFFF) break;
                    if (c == 0xFFFE) sequence = true;
                    else if (!sequence) byUnicode.emplace(c, glyph);
                } else {
                    const auto b = std::uint8_t(psf[at]);
                    if (b == 0xFF) {
                        ++at;
                        break;
                    }
                    if (b == 0xFE) {
                        ++at;
                        sequence = true;
                        continue;
                    }
                    const char32_t c = NextUtf8(psf, at);
                    if (!sequence) byUnicode.emplace(c, glyph);
                }
            }
        }
    }
    Reorder(&font, raw, count, byUnicode);
    *out = std::move(font);
    return true;
}

bool Load(const std::string& path, Font* out, std::string* error) {
    std::string bytes;
    if (file::ReadRegularFile(path, kMaxFontBytes, bytes) != file::ReadStatus::Ok)
        return Fail(error, "the font cannot be read");
    if (bytes.size() >= 2 && std::uint8_t(bytes[0]) == 0x1F && std::uint8_t(bytes[1]) == 0x8B) {
        std::string inflated;
        if (!Inflate(bytes, &inflated)) return Fail(error, "a broken gzip font");
        bytes.swap(inflated);
    }
    return Parse(bytes, out, error);
}

const Font* Default() {
    static const Font* const font = []() -> const Font* {
        static Font loaded;
        for (const char* path : {"/usr/share/consolefonts/default8x16.psf.gz",
                                 "/usr/share/consolefonts/default8x16.psf"})
            if (Load(path, &loaded, nullptr)) return &loaded;
        return nullptr;
    }();
    return font;
}

bool Pixel(const Font& font, std::uint8_t b, int x, int y, bool nineColumns) {
    if (y < 0 || y >= font.height || x < 0) return false;
    if (x >= font.width) {
        if (!nineColumns || x != font.width || b < 0xC0 || b > 0xDF) return false;
        x = font.width - 1;
    }
    const std::size_t row = (std::size_t(b) * std::size_t(font.height) + std::size_t(y)) *
                            std::size_t(font.rowBytes);
    return (font.glyphs[row + std::size_t(x / 8)] >> (7 - x % 8)) & 1;
}

} // namespace vga_font
