#include "render/ApngStream.h"

#include <algorithm>
#include <zlib.h>

#include "render/PngStream.h"

using png_bytes::PutBigEndian;

namespace {

void PutBigEndian16(std::string& out, std::uint32_t v) {
    out.push_back(static_cast<char>(v >> 8));
    out.push_back(static_cast<char>(v));
}

bool Fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return false;
}

} // namespace

bool CApngStream::Chunk(const char type[4], const std::string& data) {
    if (failed_) return false;
    std::string head;
    PutBigEndian(head, static_cast<std::uint32_t>(data.size()));
    head.append(type, 4);
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type), 4);
    crc = crc32_z(crc, reinterpret_cast<const Bytef*>(data.data()), data.size());
    std::string tail;
    PutBigEndian(tail, static_cast<std::uint32_t>(crc));
    if (!sink_(head) || !sink_(data) || !sink_(tail)) failed_ = true;
    return !failed_;
}

bool CApngStream::Open(ByteSink sink, int width, int height, int pictures, std::string* error) {
    if (width < 1 || height < 1 || pictures < 1) return Fail(error, "no picture to write");
    sink_ = std::move(sink);
    width_ = width;
    height_ = height;
    pictures_ = pictures;
    if (!sink_(std::string_view("\x89PNG\r\n\x1a\n", 8))) failed_ = true;
    std::string header;
    PutBigEndian(header, static_cast<std::uint32_t>(width));
    PutBigEndian(header, static_cast<std::uint32_t>(height));
    header += std::string("\x08\x02\x00\x00\x00", 5); // 8 bits, RGB, as the PNG export
    Chunk("IHDR", header);
    std::string control;
    PutBigEndian(control, static_cast<std::uint32_t>(pictures));
    PutBigEndian(control, 0); // plays forever
    Chunk("acTL", control);
    std::string density; // 96 dots per inch, as the PNG export
    PutBigEndian(density, 3780);
    PutBigEndian(density, 3780);
    density.push_back('\x01');
    Chunk("pHYs", density);
    return failed_ ? Fail(error, "the file could not be written") : true;
}

bool CApngStream::AddPicture(const std::uint32_t* pixels, std::size_t stride, long long delayMs,
                             std::string* error) {
    if (added_ >= pictures_) return Fail(error, "more pictures than the file announced");
    std::string frame;
    PutBigEndian(frame, sequence_++);
    PutBigEndian(frame, static_cast<std::uint32_t>(width_));
    PutBigEndian(frame, static_cast<std::uint32_t>(height_));
    PutBigEndian(frame, 0); // x offset
    PutBigEndian(frame, 0); // y offset
    // A delay in milliseconds, or in hundredths where it is too long for that.
    const long long ms = std::max(0LL, delayMs);
    if (ms <= 65535) {
        PutBigEndian16(frame, static_cast<std::uint32_t>(ms));
        PutBigEndian16(frame, 1000);
    } else {
        PutBigEndian16(frame, static_cast<std::uint32_t>(std::min(65535LL, (ms + 5) / 10)));
        PutBigEndian16(frame, 100);
    }
    frame.push_back('\0'); // dispose: leave the picture; the next one covers it whole
    frame.push_back('\0'); // blend: replace
    Chunk("fcTL", frame);

    const CPngStream::Piece piece = CPngStream::CompressRows(pixels, width_, height_, stride);
    std::string data = "\x78\x01" + piece.deflate;
    data += std::string("\x03\x00", 2); // an empty final block with fixed codes
    PutBigEndian(data, piece.adler);
    if (added_ == 0) {
        Chunk("IDAT", data);
    } else {
        std::string chunk;
        PutBigEndian(chunk, sequence_++);
        chunk += data;
        Chunk("fdAT", chunk);
    }
    ++added_;
    return failed_ ? Fail(error, "the file could not be written") : true;
}

bool CApngStream::Finish(std::string* error) {
    if (added_ != pictures_) return Fail(error, "fewer pictures than the file announced");
    Chunk("IEND", std::string());
    return failed_ ? Fail(error, "the file could not be written") : true;
}
