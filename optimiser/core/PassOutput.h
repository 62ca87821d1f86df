// The write end of a pass: a cursor kept in locals, so the pass's many small
// writes do not make the compiler reload a buffer's size after each one (a
// char store may alias anything in memory).
//
// A pass mostly shortens its text, so it can also write into the text itself,
// behind what it still has to read: a 100 MB text then needs no second 100 MB
// of fresh memory, whose first touch (the kernel clearing each page) costs
// more than the pass. The output starts in a buffer of its own and moves into
// the text once it lags the reading by a safe margin; should the reading ever
// catch up, it moves back out for good.
#pragma once

#include "ByteBuffer.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace slim {

class PassOutput {
  public:
    // How far the output must stay behind the reading at the start of a step:
    // a step writes at most 32 bytes more than it has read.
    static constexpr std::size_t kLag = 64;

    // Empties `buffer` and writes into it. With `text` (the buffer the pass
    // reads), the output may move into that, from its start.
    PassOutput(ByteBuffer& buffer, std::size_t expected, ByteBuffer* text = nullptr)
        : PassOutput(buffer, expected, text ? text->data() : nullptr,
                     text ? text->data() + text->capacity() : nullptr) {
        text_ = text;
    }
    // The same with the output free to move into [room, roomEnd) of the text
    // the pass reads, which ends its room there: one part of a text read by
    // several passes at once.
    PassOutput(ByteBuffer& buffer, std::size_t expected, char* room, char* roomEnd)
        : buffer_(buffer), room_(room), roomEnd_(roomEnd), expected_(expected) {
        buffer_.Clear();
        buffer_.Reserve(expected);
        Take(buffer_);
    }

    // Before each step: the bytes from `read` on are still to be read.
    void Guard(const char* read) {
        if (inText_) {
            if (static_cast<std::size_t>(read - at_) < kLag) LeaveText();
        } else if (room_ && read - room_ >= static_cast<std::ptrdiff_t>(size() + kLag)) {
            EnterText();
        }
    }

    // For a run of steps that keeps the cursor in a local: the cursor, the
    // end of its room, and the distances from the cursor to the reading
    // (the reading's address minus the cursor's) at which Guard does
    // nothing: from `quietFrom` up to, not including, `quietTo`. The run
    // hands the cursor back with MoveTo before anything else is called.
    struct LocalRun {
        char* at;
        char* end;
        std::intptr_t quietFrom, quietTo;
    };
    LocalRun StartLocalRun() const {
        constexpr std::intptr_t kLeast = INTPTR_MIN, kMost = INTPTR_MAX;
        if (inText_) return {at_, end_, static_cast<std::intptr_t>(kLag), kMost};
        if (room_) {
            // Guard moves into the text once read - room_ >= size() + kLag.
            const std::intptr_t to = reinterpret_cast<std::intptr_t>(room_) -
                                     reinterpret_cast<std::intptr_t>(begin_) +
                                     static_cast<std::intptr_t>(kLag);
            return {at_, end_, kLeast, to};
        }
        return {at_, end_, kLeast, kMost};
    }

    // The cursor, with room for n bytes from it.
    char* Room(std::size_t n) {
        if (static_cast<std::size_t>(end_ - at_) < n) MakeRoom(n);
        return at_;
    }
    void Advance(std::size_t n) { at_ += n; }
    // Within room made before: the cursor set to `at`, past bytes written
    // from Cursor() on.
    void MoveTo(char* at) { at_ = at; }
    // A run of text; with 16 bytes readable before `limit`, a run of up to 16
    // is one fixed-size move. The lag keeps the move clear of the run.
    void Copy(const char* p, std::size_t n, const char* limit) {
        char* d = Room(n + 16);
        if (n <= 16 && limit - p >= 16)
            std::memcpy(d, p, 16);
        else if (n)
            std::memmove(d, p, n);
        at_ += n;
    }
    // Within room made before: a run of up to 16 bytes, with 16 readable
    // from `p`, as one fixed-size move.
    void PutShort(const char* p, std::size_t n) {
        std::memcpy(at_, p, 16);
        at_ += n;
    }
    // The same for any run; the short way when it can.
    void Put(const char* p, std::size_t n, const char* limit) {
        if (n <= 16 && limit - p >= 16) return PutShort(p, n);
        std::memmove(at_, p, n);
        at_ += n;
    }
    char* Cursor() const { return at_; }
    std::size_t size() const { return static_cast<std::size_t>(at_ - begin_); }
    const char* data() const { return begin_; }
    void Truncate(std::size_t n) { at_ = begin_ + n; }
    // Sets the size of the buffer that holds the result; true when that is
    // the text (whose size is left alone when only a room in it was given).
    bool Finish() {
        if (!inText_)
            buffer_.Resize(size());
        else if (text_)
            text_->Resize(size());
        return inText_;
    }

  private:
    void Take(ByteBuffer& b) {
        begin_ = b.data();
        at_ = begin_ + b.size();
        end_ = begin_ + b.capacity();
    }
    void MakeRoom(std::size_t n) {
        // In the text the lag leaves room for every step; should it not, the
        // output goes back to its own buffer, which grows.
        if (inText_) LeaveText();
        buffer_.Resize(size());
        buffer_.ReserveMore(n);
        Take(buffer_);
    }
    void EnterText() {
        const std::size_t n = size();
        std::memcpy(room_, begin_, n);
        begin_ = room_;
        at_ = begin_ + n;
        end_ = roomEnd_;
        inText_ = true;
    }
    void LeaveText() {
        const std::size_t n = size();
        buffer_.Clear();
        buffer_.Reserve(n + expected_ / 2 + kLag);
        std::memcpy(buffer_.data(), begin_, n);
        buffer_.Resize(n);
        Take(buffer_);
        inText_ = false;
        room_ = nullptr; // once out, the output stays out
    }

    ByteBuffer& buffer_;
    ByteBuffer* text_ = nullptr; // resized to the result when it ends there
    char* room_ = nullptr;       // where the output may move into the text
    char* roomEnd_ = nullptr;
    std::size_t expected_;
    bool inText_ = false;
    char* begin_ = nullptr;
    char* at_ = nullptr;
    char* end_ = nullptr;
};

} // namespace slim
