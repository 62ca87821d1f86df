// An animated PNG (APNG) on the PNG writer's compression: the first picture
// is the PNG's own image (a viewer without animation shows it), the others
// follow as frame-data chunks, each with its delay in milliseconds. Loops
// forever. No Qt: it takes pixels.
#pragma once

#include <cstdint>
#include <string>

#include "animation/BoundedExport.h" // ByteSink

class CApngStream {
  public:
    // `pictures` is the number AddPicture will be called; the file says it first.
    bool Open(ByteSink sink, int width, int height, int pictures, std::string* error);
    bool AddPicture(const std::uint32_t* pixels, std::size_t stride, long long delayMs,
                    std::string* error);
    bool Finish(std::string* error);

  private:
    bool Chunk(const char type[4], const std::string& data);

    ByteSink sink_;
    int width_ = 0, height_ = 0;
    int pictures_ = 0, added_ = 0;
    std::uint32_t sequence_ = 0;
    bool failed_ = false;
};
