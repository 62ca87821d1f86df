// The line cutting of the delay animation, done as the text is made: pieces
// of double-ESC text go in, lines of at most maxLineLen - 8 single-ESC bytes
// joined by ESC "[s" CR LF ESC "[u" come out (double-ESC again), exactly as
// if the whole text had been cut at once. Only the unfinished last line is
// held, so an export of any size needs little memory.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

class CAnimationLineSplitter {
  public:
    using Sink = std::function<void(std::string_view)>;

    CAnimationLineSplitter(int maxLineLen, Sink sink);
    // A piece of double-ESC text; it must not end between the two ESCs of a pair.
    void Feed(std::string_view doubleEscText);
    // Emits the last line.
    void Finish();

  private:
    void CutWhileLong();
    void Emit(std::string_view singleEscText);

    std::size_t limit_;
    Sink sink_;
    std::string pending_; // single-ESC text not yet emitted
    std::string doubled_;
};
