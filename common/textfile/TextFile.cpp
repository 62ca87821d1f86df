#include "textfile/TextFile.h"

#include "file/OutputFile.h"
#include "gbk/Gbk.h"

#include <cstdint>

namespace textfile {

namespace {

std::uint8_t Byte(std::string_view s, std::size_t i) {
    return static_cast<std::uint8_t>(s[i]);
}

} // namespace

ReadStatus ReadFileBytes(const std::string& path, std::string& bytes, std::size_t maxBytes,
                         std::string* reason) {
    return file::ReadRegularFile(path, maxBytes, bytes, reason);
}

bool WriteFileAtomic(const std::string& path, std::string_view bytes, std::string* reason) {
    return file::WriteWholeFile(path, bytes, reason);
}

namespace {

// The UTF-16 part of the kind test.
TextKind DetectUtf16(std::string_view bytes, std::size_t firstZero) {
    const std::size_t size = bytes.size();
    if (size >= 2 && Byte(bytes, 0) == 0xFF && Byte(bytes, 1) == 0xFE) return TextKind::Utf16LEMark;
    if (size >= 2 && Byte(bytes, 0) == 0xFE && Byte(bytes, 1) == 0xFF) return TextKind::Utf16BEMark;
    if (size < 4 || size % 2 != 0) return TextKind::Bytes;
    // Both UTF-16 rules below need zero bytes; most files have none.
    if (firstZero == std::string_view::npos) return TextKind::Bytes;

    // Stand-in for a statistical Unicode test. CP936 text never holds a zero
    // byte, while UTF-16 text with any ASCII in it (line ends, escape codes,
    // blanks) has a zero in the high byte of each such unit. So: count the
    // units that look like ASCII in either byte order, and call the text
    // UTF-16 when at least two units and a quarter of all units look like
    // ASCII in one order. Zero units are allowed only as trailing padding; a
    // zero unit in the middle means binary data, left to the byte rule.
    std::size_t units = 0, asciiLE = 0, asciiBE = 0;
    bool sawZeroUnit = false;
    for (std::size_t i = 0; i + 1 < size; i += 2) {
        const std::uint8_t lo = Byte(bytes, i), hi = Byte(bytes, i + 1);
        if (lo == 0 && hi == 0) {
            sawZeroUnit = true;
            continue;
        }
        if (sawZeroUnit) return TextKind::Bytes;
        ++units;
        if (hi == 0)
            ++asciiLE;
        else if (lo == 0)
            ++asciiBE;
    }
    if (asciiLE >= 2 && asciiLE * 4 >= units && asciiLE >= asciiBE) return TextKind::Utf16LE;
    if (asciiBE >= 2 && asciiBE * 4 >= units && asciiBE > asciiLE) return TextKind::Utf16BE;
    return TextKind::Bytes;
}

} // namespace

bool IsMultiByteUtf8(std::string_view bytes) {
    bool multiByte = false;
    const std::size_t size = bytes.size();
    for (std::size_t i = 0; i < size;) {
        const std::uint8_t b = Byte(bytes, i);
        if (b < 0x80) {
            ++i;
            continue;
        }
        std::size_t length;
        std::uint8_t lo = 0x80, hi = 0xBF; // the range of the second byte
        if (b >= 0xC2 && b <= 0xDF) {
            length = 2;
        } else if (b >= 0xE0 && b <= 0xEF) {
            length = 3;
            if (b == 0xE0) lo = 0xA0; // overlong
            if (b == 0xED) hi = 0x9F; // surrogates
        } else if (b >= 0xF0 && b <= 0xF4) {
            length = 4;
            if (b == 0xF0) lo = 0x90; // overlong
            if (b == 0xF4) hi = 0x8F; // past U+10FFFF
        } else {
            return false;
        }
        if (size - i < length) return false;
        const std::uint8_t second = Byte(bytes, i + 1);
        if (second < lo || second > hi) return false;
        for (std::size_t k = 2; k < length; ++k)
            if ((Byte(bytes, i + k) & 0xC0) != 0x80) return false;
        multiByte = true;
        i += length;
    }
    return multiByte;
}

TextKind DetectTextKind(std::string_view bytes, bool detectUtf8) {
    return DetectTextKind(bytes, detectUtf8, bytes.find('\0'));
}

TextKind DetectTextKind(std::string_view bytes, bool detectUtf8, std::size_t firstZero) {
    const TextKind kind = DetectUtf16(bytes, firstZero);
    if (kind != TextKind::Bytes || !detectUtf8) return kind;
    return IsMultiByteUtf8(bytes.substr(0, firstZero)) ? TextKind::Utf8 : TextKind::Bytes;
}

std::string DecodeText(std::string_view bytes, bool detectUtf8, DecodeReport* report) {
    DecodeReport local;
    DecodeReport& r = report ? *report : local;
    r = DecodeReport();
    const std::size_t firstZero = bytes.find('\0');
    r.kind = DetectTextKind(bytes, detectUtf8, firstZero);
    return DecodeTextAs(bytes, r.kind, firstZero, &r.replaced);
}

std::string DecodeTextAs(std::string_view bytes, TextKind kind, std::size_t firstZero,
                         std::size_t* replaced) {
    if (replaced) *replaced = 0;
    if (kind == TextKind::Bytes) return std::string(bytes.substr(0, firstZero));
    if (kind == TextKind::Utf8) {
        std::string_view text = bytes.substr(0, firstZero);
        if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
        return gbk::FromUtf8(text, replaced);
    }

    // Only a real byte-order mark is dropped. A text recognised by its zero
    // bytes starts with its first character, and dropping two bytes there
    // would lose it.
    const bool marked = kind == TextKind::Utf16LEMark || kind == TextKind::Utf16BEMark;
    const bool bigEndian = kind == TextKind::Utf16BEMark || kind == TextKind::Utf16BE;
    const std::size_t start = marked ? 2 : 0;
    std::u16string units;
    units.reserve((bytes.size() - start) / 2);
    for (std::size_t i = start; i + 1 < bytes.size(); i += 2) {
        const std::uint8_t a = Byte(bytes, i), b = Byte(bytes, i + 1);
        const char16_t u = bigEndian ? char16_t((a << 8) | b) : char16_t((b << 8) | a);
        // The text is a C string on the way in as well: it ends at U+0000.
        if (u == 0) break;
        units.push_back(u);
    }
    return gbk::FromUtf16(units);
}

bool ReadTextFile(const std::string& path, std::string& text) {
    text.clear();
    std::string bytes;
    if (ReadFileBytes(path, bytes, kMaxTextFileBytes) != ReadStatus::Ok) return false;
    text = DecodeText(bytes);
    return true;
}

} // namespace textfile
