#include "page/EscFormFilter.h"

#include <cstring>
#include <utility>

CEscFormFilter::CEscFormFilter(int escForm, PieceSink next)
    : single_(escForm == 0), next_(std::move(next)) {}

bool CEscFormFilter::Put(std::string_view piece) {
    if (!single_) return next_(piece);
    // Never longer than the piece; the buffer is reused from piece to piece.
    if (converted_.size() < piece.size()) converted_.resize(piece.size());
    const char* p = piece.data();
    const std::size_t n = piece.size();
    char* out = &converted_[0];
    std::size_t to = 0, i = 0;
    // A kept ESC swallows the ESC right after it, here or in the next piece.
    if (afterEsc_ && n > 0) {
        if (p[0] == '\x1b') i = 1;
        afterEsc_ = false;
    }
    while (i < n) {
        const void* esc = std::memchr(p + i, '\x1b', n - i);
        const std::size_t stop = esc ? static_cast<const char*>(esc) - p + 1 : n;
        std::memcpy(out + to, p + i, stop - i);
        to += stop - i;
        i = stop;
        if (!esc) break;
        if (i == n)
            afterEsc_ = true;
        else if (p[i] == '\x1b')
            ++i;
    }
    return next_(std::string_view(out, to));
}
