// Where the streaming HTML converter sends its page: pieces of one size to a
// sink, with the page's size bound checked before each piece goes out.
#pragma once

#include "ResultSink.h"

#include <cstddef>
#include <string_view>

namespace slim {

enum class HtmlStreamStatus {
    Done,       // the whole page went to the sink
    TooLong,    // the page would pass the bound; the sink should be abandoned
    SinkFailed, // the sink refused a piece; its Finish says why
};

namespace html {

class PieceOut {
  public:
    PieceOut(IResultSink& sink, std::size_t pieceBytes, std::size_t maxBytes)
        : sink_(sink), pieceBytes_(pieceBytes ? pieceBytes : 1), maxBytes_(maxBytes) {}

    std::size_t pieceBytes() const { return pieceBytes_; }
    bool ok() const { return status_ == HtmlStreamStatus::Done; }
    HtmlStreamStatus status() const { return status_; }

    // Bytes the page is sure to get beyond those written so far (script
    // lines already owed, closing tags), counted against the bound early.
    void Owe(std::size_t n) { owed_ += n; }
    void Settle() { owed_ = 0; }

    // Sends `n` bytes, while `held` more (those included) wait in the
    // writer's buffer. False, and nothing sent, once the page passes the
    // bound or the sink has failed.
    bool Send(const char* p, std::size_t n, std::size_t held) {
        if (!ok()) return false;
        if (sent_ + held + owed_ > maxBytes_) {
            status_ = HtmlStreamStatus::TooLong;
            return false;
        }
        if (!sink_.Write(std::string_view(p, n))) {
            status_ = HtmlStreamStatus::SinkFailed;
            return false;
        }
        sent_ += n;
        return true;
    }
    // The page is known to pass the bound.
    void GiveUp() {
        if (ok()) status_ = HtmlStreamStatus::TooLong;
    }
    // Whether `held` bytes more than those sent and owed still fit; once
    // they do not, the page is given up.
    bool Fits(std::size_t held) {
        if (ok() && sent_ + held + owed_ > maxBytes_) status_ = HtmlStreamStatus::TooLong;
        return ok();
    }

  private:
    IResultSink& sink_;
    std::size_t pieceBytes_, maxBytes_;
    std::size_t sent_ = 0, owed_ = 0;
    HtmlStreamStatus status_ = HtmlStreamStatus::Done;
};

} // namespace html
} // namespace slim
