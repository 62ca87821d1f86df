// A PNG file (8-bit RGB) written band by band, so that a picture never has
// to exist whole in memory. The image data is one zlib stream made of
// independently compressed pieces: each band is compressed on its own (on any
// thread) and the pieces are appended in order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace file {
class COutputFile;
}

namespace png_bytes {
// A PNG number: four bytes, most significant first (also the APNG writer's).
inline void PutBigEndian(std::string& out, std::uint32_t v) {
    out.push_back(static_cast<char>(v >> 24));
    out.push_back(static_cast<char>(v >> 16));
    out.push_back(static_cast<char>(v >> 8));
    out.push_back(static_cast<char>(v));
}
} // namespace png_bytes

class CPngStream {
  public:
    // The compressed form of some consecutive rows of the image.
    struct Piece {
        std::string deflate;       // raw deflate blocks, ending on a byte boundary
        std::uint32_t adler = 1;   // adler-32 of the filtered bytes
        std::size_t rawLength = 0; // filtered bytes: (1 + 3 x width) per row
    };

    // Rows of 0xAARRGGBB pixels (alpha ignored), `stride` pixels apart,
    // filtered (the first by its left neighbours, the others by the row
    // above) and compressed at the fastest level.
    static Piece CompressRows(const std::uint32_t* rows, int width, int count, std::size_t stride);

    CPngStream();
    CPngStream(const CPngStream&) = delete;
    CPngStream& operator=(const CPngStream&) = delete;
    ~CPngStream();

    // Opens `path` as an output file (saved atomically when it is a regular
    // file, written directly when it is a device) and writes the header of a width x height picture at
    // 96 dots per inch. False with a reason in `error` on failure.
    bool Open(const std::string& path, int width, int height, std::string* error);
    bool Append(const Piece& piece);
    // Ends the image data and the file; false when any write failed.
    bool Finish(std::string* error);

  private:
    bool WriteChunk(const char type[4], const std::string& data);

    std::unique_ptr<file::COutputFile> file_;
    bool open_ = false;
    bool failed_ = false;
    bool first_ = true;
    std::uint32_t adler_ = 1;
};
