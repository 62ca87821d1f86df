// An animated GIF written picture by picture through giflib: a global table
// of the 16 palette colours, pictures of palette indexes, each with its delay
// and, when it holds colours beyond the 16 (smoothed glyph edges, shades), a
// local table of its own exact colours, so that no colour is dithered or
// moved. Loops forever. No Qt: it takes pixels.
#pragma once

#include <cstdint>
#include <string>

#include "animation/BoundedExport.h" // ByteSink

class CGifStream {
  public:
    CGifStream(const CGifStream&) = delete;
    CGifStream& operator=(const CGifStream&) = delete;
    CGifStream();
    ~CGifStream();

    // `palette`: the 16 colours the pictures are drawn in.
    bool Open(ByteSink sink, int width, int height, const std::uint32_t* palette,
              std::string* error);
    // width x height pixels 0xAARRGGBB (alpha ignored), `stride` pixels apart.
    bool AddPicture(const std::uint32_t* pixels, std::size_t stride, int delayCentiseconds,
                    std::string* error);
    bool Finish(std::string* error);

    // Pictures with more than 256 colours keep the 256 first met; the others
    // take the nearest of those. Counted for the caller to report.
    int ApproximatedPictures() const { return approximated_; }

    struct State; // giflib's handle and the picture's line, behind the header

  private:
    State* state_ = nullptr;
    int approximated_ = 0;
};
