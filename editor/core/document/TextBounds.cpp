#include "document/TextBounds.h"

#include <cstring>

namespace {

// The bytes are searched a window at a time, for both bytes while the window
// is in the cache. A window ends after a line end, or after this many bytes
// of a long line.
constexpr std::size_t kWindow = std::size_t(64) << 10;

} // namespace

TextBounds FindTextBounds(std::string_view bytes, int maxRows) {
    constexpr std::size_t npos = std::string_view::npos;
    TextBounds bounds;
    std::size_t pos = 0;
    int rows = 0;
    while (rows < maxRows && pos < bytes.size()) {
        const std::string_view window = bytes.substr(pos, kWindow);
        const std::size_t lf = window.find('\n');
        const std::size_t zero = window.substr(0, lf).find('\0');
        if (zero != npos) {
            bounds.firstZero = pos + zero;
            return bounds;
        }
        if (lf == npos) {
            pos += window.size();
            continue;
        }
        pos += lf + 1;
        if (++rows == maxRows) bounds.rowsEnd = pos - 1;
    }
    bounds.firstZero = bytes.find('\0', pos);
    return bounds;
}

std::size_t CountLines(std::string_view text) {
    std::size_t lines = 0;
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p < end) {
        const void* lf = std::memchr(p, '\n', static_cast<std::size_t>(end - p));
        if (!lf) break;
        ++lines;
        p = static_cast<const char*>(lf) + 1;
    }
    return lines + (!text.empty() && text.back() != '\n' ? 1 : 0);
}
