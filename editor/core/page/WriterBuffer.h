// The output of the ANSI writer. Either it grows a string (the whole text is
// wanted) or it fills a small buffer of its own and hands each full piece to
// a sink, so a large output never exists whole.
//
// Line ends are held back as a count until more text follows: the writer
// drops the line ends after the last row that wrote anything, and text once
// handed on cannot be taken back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "page/PieceSink.h"

class CWriterBuffer {
  public:
    // Appends to the end of `dest`.
    explicit CWriterBuffer(std::string& dest);
    // Hands pieces of `pieceBytes` (at least 1) to `sink`.
    CWriterBuffer(const PieceSink& sink, std::size_t pieceBytes);
    // Hands on what is left (a string is cut to the text written).
    ~CWriterBuffer();
    CWriterBuffer(const CWriterBuffer&) = delete;
    CWriterBuffer& operator=(const CWriterBuffer&) = delete;

    // Room for about `n` more bytes; only a string reserves.
    void Reserve(std::size_t n);

    void Append(const char* p, std::size_t n) {
        if (pendingBreaks_ > 0 && n > 0) WriteBreaks();
        if (size_ + n > buf_.size()) return AppendSlow(p, n);
        char* dst = &buf_[size_];
        if (n <= 16)
            for (std::size_t k = 0; k < n; ++k)
                dst[k] = p[k];
        else
            std::memcpy(dst, p, n);
        size_ += n;
    }
    void Append(const std::uint8_t* p, std::size_t n) {
        Append(reinterpret_cast<const char*>(p), n);
    }
    void Append(std::string_view s) { Append(s.data(), s.size()); }

    // A CR LF, written once more text follows it.
    void LineBreak() { ++pendingBreaks_; }
    // Forgets the line ends not yet written.
    void DropLineBreaks() { pendingBreaks_ = 0; }

    // Line ends held back, not yet written.
    std::size_t PendingLineBreaks() const { return pendingBreaks_; }
    // Whether the text goes to a sink in pieces (rather than into a string).
    bool InPieces() const { return sink_ != nullptr; }
    // Bytes written so far, the held-back line ends not counted.
    std::size_t Written() const { return handedOn_ + size_; }
    // Hands the buffered bytes on now (pieces mode).
    void Flush();
    // False once the sink refused a piece; later text is dropped.
    bool Failed() const { return failed_; }

  private:
    void WriteBreaks();
    void AppendSlow(const char* p, std::size_t n);
    void Grow(std::size_t n);

    static constexpr std::size_t kFirstBytes = std::size_t(64) << 10;

    std::string own_;
    std::string& buf_;
    const PieceSink* sink_ = nullptr;
    std::size_t pieceBytes_ = 0;
    std::size_t size_ = 0;     // bytes of buf_ in use
    std::size_t handedOn_ = 0; // bytes given to the sink
    std::size_t pendingBreaks_ = 0;
    bool failed_ = false;
};
