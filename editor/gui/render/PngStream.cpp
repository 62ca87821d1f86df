#include "render/PngStream.h"

#include "file/OutputFile.h"

#include <cerrno>
#include <cstring>
#include <zlib.h>

using png_bytes::PutBigEndian;

CPngStream::Piece CPngStream::CompressRows(const std::uint32_t* rows, int width, int count,
                                           std::size_t stride) {
    Piece piece;
    const std::size_t rowBytes = 1 + 3 * static_cast<std::size_t>(width);
    std::string filtered(rowBytes, '\0');
    z_stream z{};
    // The fastest level: compression is most of the export's time, and the
    // filtered rows are mostly zero bytes that any level packs well.
    deflateInit2(&z, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    piece.deflate.resize(deflateBound(&z, rowBytes * count) + 64);
    z.next_out = reinterpret_cast<Bytef*>(&piece.deflate[0]);
    z.avail_out = static_cast<uInt>(piece.deflate.size());
    for (int r = 0; r < count; ++r) {
        const std::uint32_t* px = rows + r * stride;
        auto* out = reinterpret_cast<std::uint8_t*>(&filtered[0]);
        if (r == 0) {
            // Sub: each byte less the same byte of the pixel to its left. The
            // first row of a piece cannot look at the row above.
            out[0] = 1;
            std::uint32_t left = 0;
            for (int x = 0; x < width; ++x) {
                const std::uint32_t p = px[x];
                out[1 + 3 * x] = static_cast<std::uint8_t>((p >> 16) - (left >> 16));
                out[2 + 3 * x] = static_cast<std::uint8_t>((p >> 8) - (left >> 8));
                out[3 + 3 * x] = static_cast<std::uint8_t>(p - left);
                left = p;
            }
        } else {
            // Up: each byte less the byte above it. The pixel rows of a cell
            // row mostly repeat, so most of these are zero.
            out[0] = 2;
            const std::uint32_t* above = px - stride;
            for (int x = 0; x < width; ++x) {
                const std::uint32_t p = px[x], a = above[x];
                out[1 + 3 * x] = static_cast<std::uint8_t>((p >> 16) - (a >> 16));
                out[2 + 3 * x] = static_cast<std::uint8_t>((p >> 8) - (a >> 8));
                out[3 + 3 * x] = static_cast<std::uint8_t>(p - a);
            }
        }
        piece.adler = static_cast<std::uint32_t>(adler32(piece.adler, out, rowBytes));
        z.next_in = out;
        z.avail_in = static_cast<uInt>(rowBytes);
        // The last row flushes to a byte boundary so pieces can be joined.
        deflate(&z, r + 1 == count ? Z_SYNC_FLUSH : Z_NO_FLUSH);
    }
    piece.deflate.resize(piece.deflate.size() - z.avail_out);
    deflateEnd(&z);
    piece.rawLength = rowBytes * count;
    return piece;
}

CPngStream::CPngStream() : file_(std::make_unique<file::COutputFile>()) {}

CPngStream::~CPngStream() {
    // An unfinished picture is abandoned: the target stays as it was.
    if (open_) file_->Abort();
}

bool CPngStream::WriteChunk(const char type[4], const std::string& data) {
    std::string head;
    PutBigEndian(head, static_cast<std::uint32_t>(data.size()));
    head.append(type, 4);
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type), 4);
    crc = crc32_z(crc, reinterpret_cast<const Bytef*>(data.data()), data.size());
    std::string tail;
    PutBigEndian(tail, static_cast<std::uint32_t>(crc));
    if (!file_->Write(head) || !file_->Write(data) || !file_->Write(tail)) failed_ = true;
    return !failed_;
}

bool CPngStream::Open(const std::string& path, int width, int height, std::string* error) {
    if (!file_->Open(path, error)) return false;
    open_ = true;
    if (!file_->Write(std::string_view("\x89PNG\r\n\x1a\n", 8))) failed_ = true;
    std::string header;
    PutBigEndian(header, static_cast<std::uint32_t>(width));
    PutBigEndian(header, static_cast<std::uint32_t>(height));
    header +=
        std::string("\x08\x02\x00\x00\x00", 5); // 8 bits, RGB, deflate, adaptive, no interlace
    WriteChunk("IHDR", header);
    std::string density; // 3780 dots per metre each way: 96 dots per inch
    PutBigEndian(density, 3780);
    PutBigEndian(density, 3780);
    density.push_back('\x01');
    WriteChunk("pHYs", density);
    if (failed_ && error) *error = "cannot write " + path;
    return !failed_;
}

bool CPngStream::Append(const Piece& piece) {
    if (!open_ || failed_) return false;
    adler_ = first_ ? piece.adler
                    : static_cast<std::uint32_t>(adler32_combine(
                          adler_, piece.adler, static_cast<z_off_t>(piece.rawLength)));
    if (!first_) return WriteChunk("IDAT", piece.deflate);
    first_ = false;
    // The zlib header (32 K window, fastest) opens the stream.
    return WriteChunk("IDAT", "\x78\x01" + piece.deflate);
}

bool CPngStream::Finish(std::string* error) {
    if (!open_) return false;
    if (!failed_) {
        // An empty final block with fixed codes, then the checksum.
        std::string end = first_ ? std::string("\x78\x01", 2) : std::string();
        end += std::string("\x03\x00", 2);
        PutBigEndian(end, adler_);
        WriteChunk("IDAT", end);
        WriteChunk("IEND", std::string());
    }
    // After a failed write the commit fails too, with that write's reason,
    // and leaves the target as it was.
    open_ = false;
    return file_->Commit(error);
}
