// The scene's formats on arbitrary bytes: a SAUCE split always accounts for
// every byte and re-encodes a record it found; an XBIN or BIN picture that
// reads has the cells its size says, and survives being written and read back.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "codepage/CodePage.h"
#include "document/BinaryText.h"
#include "document/Sauce.h"

namespace {

void Check(bool ok) {
    if (!ok) __builtin_trap();
}

void CheckPicture(const binary_text::Picture& p) {
    const std::size_t cells = std::size_t(p.width) * std::size_t(p.height);
    Check(p.chars.size() == cells && p.attrs.size() == cells);
    for (const bool compress : {true, false}) {
        binary_text::Picture back;
        Check(binary_text::ReadXBin(binary_text::WriteXBin(p, compress), {}, &back, nullptr));
        Check(back.chars == p.chars && back.attrs == p.attrs && back.font == p.font &&
              back.palette == p.palette && back.iceColours == p.iceColours);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    const sauce::Split split = sauce::SplitFile(bytes);
    Check(split.contentLength + split.tail.size() == size);
    Check(bytes.substr(split.contentLength) == split.tail);
    if (split.record) {
        const std::string again = sauce::Encode(*split.record, std::uint32_t(split.contentLength));
        const sauce::Split reread = sauce::SplitFile("x" + again);
        Check(reread.record && reread.contentLength == 1);
        sauce::Record expected = *split.record;
        expected.fileSize = 1;
        Check(reread.record->title == expected.title && reread.record->flags == expected.flags);
    }

    binary_text::Picture p;
    // Pictures of a few hundred rows keep the runs quick; the bounds are the same code.
    const binary_text::Limits limits{512, 400};
    if (binary_text::ReadXBin(bytes, limits, &p, nullptr)) CheckPicture(p);
    const int width = size > 0 ? 1 + data[0] : 160;
    if (binary_text::ReadBin(bytes.substr(size > 0 ? 1 : 0), width, limits, &p, nullptr)) CheckPicture(p);

    for (const int cp : {437, 950}) {
        const std::string utf8 = codepage::ToUtf8(cp, bytes);
        std::size_t replaced = 0;
        const std::string back = codepage::FromUtf8(cp, utf8, &replaced, true);
        if (cp == 437) Check(back == bytes || replaced > 0 || bytes.find('\0') != std::string_view::npos);
    }
    return 0;
}
