#include "DoubledEscapes.h"

#include "ByteScan.h"
#include "SgrParams.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace slim {

bool WriteEscapesDoubled(std::string_view text, IResultSink& sink, std::size_t pieceBytes) {
    if (pieceBytes < 2) pieceBytes = 2;
    const std::unique_ptr<char[]> piece(new char[pieceBytes]);
    std::size_t used = 0;
    auto flush = [&] {
        const bool ok = used == 0 || sink.Write(std::string_view(piece.get(), used));
        used = 0;
        return ok;
    };
    const char* t = text.data();
    const std::size_t n = text.size();
    std::size_t from = 0;
    while (from < n) {
        const std::size_t esc = FindEsc(t, from, n);
        // The run before the ESC, split over as many pieces as it needs.
        while (from < esc) {
            if (used == pieceBytes && !flush()) return false;
            const std::size_t take = std::min(esc - from, pieceBytes - used);
            std::memcpy(piece.get() + used, t + from, take);
            used += take;
            from += take;
        }
        if (esc == n) break;
        if (pieceBytes - used < 2 && !flush()) return false;
        piece[used++] = kEsc;
        piece[used++] = kEsc;
        from = esc + 1;
    }
    return flush();
}

std::size_t DoubledLength(std::string_view text) {
    std::size_t growth = 0;
    return text.size() + CountEscapes(text.data(), text.size(), growth);
}

} // namespace slim
