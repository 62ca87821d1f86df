// The private clipboard block from outside: decoded, and when accepted,
// placed on a small page at an offset from the input (clipping on every
// side), re-encoded and decoded again to the same block.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "clipboard/ClipBlock.h"
#include "clipboard/PrivateFormat.h"
#include "page/AnsiPage.h"
#include "page/UndoLog.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const int x = static_cast<int>(data[0] % 24) - 8;
    const int y = static_cast<int>(data[1] % 12) - 4;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 2), size - 2);
    const auto block = clipformat::DecodePrivate(bytes);
    if (!block) return 0;
    if (block->attrs.size() != block->bytes.size() ||
        block->bytes.size() != static_cast<std::size_t>(block->Width()) * block->Height())
        __builtin_trap();
    for (const CellAttr& a : block->attrs)
        if (a != a.Clamped()) __builtin_trap();

    CAnsiPage page;
    page.Resize(9, 5);
    page.UndoLog().BeginStep(0, 0);
    block->Place(page, x, y);
    for (int row = 0; row < page.Height(); ++row)
        for (int column = 0; column < page.Width(); ++column)
            if (page.Byte(column, row) == 0) __builtin_trap();

    const auto again = clipformat::DecodePrivate(clipformat::EncodePrivate(*block));
    if (!again || again->bytes != block->bytes) __builtin_trap();
    return 0;
}
