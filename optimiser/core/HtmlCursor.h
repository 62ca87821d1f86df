// A write position in a ByteBuffer with the room checked in advance, so the
// converter's byte loops store without a test per byte. A whole page grows
// its buffer; a streamed page sends every full piece on and reuses the room.
#pragma once

#include "ByteBuffer.h"
#include "HtmlPieces.h"

#include <cstddef>
#include <cstring>

namespace slim {
namespace html {

class Cursor {
  public:
    // The largest room a single Room call asks for.
    static constexpr std::size_t kMaxRoom = 512;

    // The page in `b`, after what it holds already.
    explicit Cursor(ByteBuffer& b) : b_(b) { Sync(b.size()); }
    // The page sent to `out` in pieces of its size, `b` only the piece buffer.
    Cursor(ByteBuffer& b, PieceOut& out) : b_(b), out_(&out) {
        b.Clear();
        b.Reserve(out.pieceBytes() + kMaxRoom);
        Sync(0);
    }

    void Room(std::size_t n) {
        if (static_cast<std::size_t>(cap_ - w_) < n) MakeRoom(n);
    }
    void Put(const char* s, std::size_t n) {
        std::memcpy(w_, s, n);
        w_ += n;
    }
    template <std::size_t N> void Put(const char (&s)[N]) { Put(s, N - 1); }
    void Put(char c) { *w_++ = c; }
    // A run of text; short ones are copied as one 16-byte move when the
    // source has that many bytes before `limit`.
    void PutRun(const char* s, std::size_t n, const char* limit) {
        if (n > kMaxRoom - 16) return PutLong(s, n);
        Room(n + 16);
        if (n <= 16 && limit - s >= 16)
            std::memcpy(w_, s, 16);
        else
            std::memcpy(w_, s, n);
        w_ += n;
    }

    // The raw write position and the end of the room made, for a loop that
    // keeps them in registers and hands the position back before any other
    // call here (stores through a char pointer would make the compiler
    // reload them from this object after every byte written).
    char* at() const { return w_; }
    char* roomEnd() const { return cap_; }
    void MoveTo(char* w) { w_ = w; }

    // A streamed page that was given up: nothing more needs writing.
    bool Halted() const { return out_ && !out_->ok(); }
    PieceOut* pieces() const { return out_; }

    // Bytes of the page in the buffer (for a whole page, the page so far).
    std::size_t Used() const { return static_cast<std::size_t>(w_ - b_.data()); }
    // A whole page: its buffer's size is set. A streamed page: the rest is
    // sent, after a last check of the bound; false when it was not.
    bool Done() {
        const std::size_t used = Used();
        b_.Resize(used);
        if (!out_) return true;
        if (!out_->Fits(used)) return false;
        const std::size_t piece = out_->pieceBytes();
        for (std::size_t from = 0; from < used && out_->ok(); from += piece)
            out_->Send(b_.data() + from, used - from < piece ? used - from : piece, used - from);
        b_.Clear();
        Sync(0);
        return out_->ok();
    }

  private:
    void Sync(std::size_t used) {
        w_ = b_.data() + used;
        cap_ = b_.data() + b_.capacity();
    }

    __attribute__((noinline)) void MakeRoom(std::size_t n) {
        const std::size_t used = Used();
        if (!out_) {
            b_.Resize(used);
            b_.ReserveMore(n);
            Sync(used);
            return;
        }
        // Room runs short only past a whole piece (the buffer holds one
        // piece and kMaxRoom more), so at least one piece goes out.
        const std::size_t piece = out_->pieceBytes();
        std::size_t from = 0;
        while (used - from >= piece && out_->Send(b_.data() + from, piece, used - from))
            from += piece;
        if (!out_->ok()) from = used; // given up: the rest is only overwritten
        std::memmove(b_.data(), b_.data() + from, used - from);
        Sync(used - from);
    }

    // A long run: a whole page makes room for all of it, a streamed one
    // fills its buffer, sends and goes on.
    __attribute__((noinline)) void PutLong(const char* s, std::size_t n) {
        if (!out_) {
            Room(n);
            return Put(s, n);
        }
        while (n) {
            Room(1);
            const std::size_t room = static_cast<std::size_t>(cap_ - w_);
            const std::size_t take = n < room ? n : room;
            Put(s, take);
            s += take;
            n -= take;
        }
    }

    ByteBuffer& b_;
    PieceOut* out_ = nullptr;
    char* w_ = nullptr;
    char* cap_ = nullptr;
};

} // namespace html
} // namespace slim
