// ReadAnsi and MeasureAnsi on arbitrary bytes, in every paste mode, into a
// page sized from the input; then the writer over the result.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "page/AnsiPage.h"
#include "page/AnsiReader.h"
#include "page/AnsiWriter.h"
#include "page/UndoLog.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    const int width = 1 + data[0] % 40;
    const int height = 1 + data[1] % 12;
    const int mode = data[2] % 8;
    std::string_view text(reinterpret_cast<const char*>(data + 3), size - 3);

    AnsiExtent extent = MeasureAnsi(text);
    if (extent.columns < 1 || extent.rows < 0) __builtin_trap();

    CAnsiPage page;
    page.Resize(width, height);
    page.UndoLog().BeginStep(0, 0);
    AnsiCaret caret = ReadAnsi(page, width / 2, height / 3, text, true, mode, mode & 1);
    if (!page.Contains(caret.column, caret.row)) __builtin_trap();

    AnsiOutputOptions options;
    options.convertReverse = mode & 1;
    options.outputLightEsc = mode & 2;
    options.crossLineEsc = mode & 4;
    std::string out = WriteAnsi(page, 0, 0, width - 1, height + 1, mode & 1, options);
    WritePlainText(page, 1, 0, width - 1, height - 1);
    page.UndoLog().Undo();
    return static_cast<int>(out.size() & 0);
}
