// The GBK converters on arbitrary bytes: every conversion ends, UTF-8 made
// from GBK is valid UTF-8, and GBK text survives a trip through UTF-8 and
// UTF-16 when nothing in it had to be replaced.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "gbk/Gbk.h"
#include "textfile/TextFile.h"

namespace {

void Check(bool ok) {
    if (!ok) __builtin_trap();
}

bool IsAscii(std::string_view s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    const std::string utf8 = gbk::ToUtf8(bytes);
    Check(IsAscii(utf8) || textfile::IsMultiByteUtf8(utf8));
    const std::u16string utf16 = gbk::ToUtf16(bytes);
    const bool clean = utf16.find(u'\xFFFD') == std::u16string::npos;

    std::size_t replaced = 0;
    const std::string back = gbk::FromUtf8(utf8, &replaced);
    Check(replaced <= utf8.size());
    const std::string back16 = gbk::FromUtf16(utf16);
    if (clean) {
        // Every character came from GBK, so GBK has each of them.
        Check(replaced == 0);
        Check(gbk::ToUtf8(back) == utf8);
        Check(gbk::ToUtf16(back16) == utf16);
    }

    // The input taken as UTF-8: the count says how many characters became '?'.
    std::size_t lost = 0;
    const std::string fromUtf8 = gbk::FromUtf8(bytes, &lost);
    Check(lost <= size);
    if (lost == 0 && textfile::IsMultiByteUtf8(bytes) && bytes.find('\0') == std::string::npos)
        Check(gbk::ToUtf8(fromUtf8) == bytes);
    return 0;
}
