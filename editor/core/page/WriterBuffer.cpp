#include "page/WriterBuffer.h"

#include <algorithm>

#include "file/HugePages.h"

CWriterBuffer::CWriterBuffer(std::string& dest) : buf_(dest), size_(dest.size()) {}

CWriterBuffer::CWriterBuffer(const PieceSink& sink, std::size_t pieceBytes)
    : buf_(own_), sink_(&sink), pieceBytes_(std::max<std::size_t>(pieceBytes, 1)) {
    // Reused for every piece; it starts small so that a short text costs
    // little, and grows to the piece size.
    own_.resize(std::min(pieceBytes_, kFirstBytes));
}

CWriterBuffer::~CWriterBuffer() {
    if (sink_)
        Flush();
    else
        buf_.resize(size_);
}

void CWriterBuffer::Reserve(std::size_t n) {
    if (sink_ || size_ + n <= buf_.capacity()) return;
    // A string already holding other text grows by at least doubling, so many
    // calls stay linear.
    buf_.reserve(std::max(size_ + n, buf_.capacity() * 2));
    file::AdviseHugePages(buf_.data() + size_, buf_.capacity() - size_);
}

void CWriterBuffer::Flush() {
    if (!sink_ || size_ == 0) return;
    if (!failed_ && !(*sink_)(std::string_view(buf_.data(), size_))) failed_ = true;
    handedOn_ += size_;
    size_ = 0;
}

void CWriterBuffer::WriteBreaks() {
    const std::size_t breaks = pendingBreaks_;
    pendingBreaks_ = 0;
    for (std::size_t k = 0; k < breaks; ++k)
        Append("\r\n", 2);
}

void CWriterBuffer::AppendSlow(const char* p, std::size_t n) {
    if (!sink_) {
        Grow(n);
        std::memcpy(&buf_[size_], p, n);
        size_ += n;
        return;
    }
    // Pieces are always full: a piece may end inside a sequence or a
    // character, which the sink must take as it comes.
    while (n > 0) {
        if (size_ == buf_.size() && buf_.size() < pieceBytes_)
            buf_.resize(std::min(pieceBytes_, 2 * buf_.size()));
        const std::size_t take = std::min(n, buf_.size() - size_);
        std::memcpy(&buf_[size_], p, take);
        size_ += take;
        p += take;
        n -= take;
        if (size_ == pieceBytes_) Flush();
    }
}

void CWriterBuffer::Grow(std::size_t n) {
    // Appends are mostly a few bytes, so the string is lengthened in large
    // steps; growing a step at a time keeps a reserve from being zero-filled
    // all at once. Within the reserve the step stops at its end; beyond it,
    // double.
    constexpr std::size_t kStep = std::size_t(1) << 16;
    const std::size_t need = size_ + n, capacity = buf_.capacity();
    std::size_t want = std::max(need, buf_.size() + kStep);
    if (want > capacity) want = need <= capacity ? capacity : std::max(need, capacity * 2);
    buf_.resize(want);
}
