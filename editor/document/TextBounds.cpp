#include "document/TextBounds.h"

TextBounds FindTextBounds(std::string_view bytes, int maxRows) {
    constexpr std::size_t npos = std::string_view::npos;
    TextBounds bounds;
    std::size_t pos = 0;
    // Line by line, so that each line is searched for both bytes while it is
    // still in the cache.
    for (int rows = 0; rows < maxRows; ++rows) {
        const std::size_t lf = bytes.find('\n', pos);
        const std::size_t zero = bytes.substr(0, lf).find('\0', pos);
        if (zero != npos) {
            bounds.firstZero = zero;
            return bounds;
        }
        if (lf == npos) return bounds;
        pos = lf + 1;
        if (rows + 1 == maxRows) bounds.rowsEnd = lf;
    }
    bounds.firstZero = bytes.find('\0', pos);
    return bounds;
}
