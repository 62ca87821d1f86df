#include "Picture.h"

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>

#include "Utf.h"
#include "VbError.h"
#include "file/FileLimits.h"
#include "file/InputFile.h"

namespace vbs {

namespace {

// Pictures without a resolution of their own are measured at the screen's
// 96 pixels per inch, as the platform's picture loader does.
constexpr std::int64_t kPixelsPerInch = 96;
constexpr std::int64_t kHimetricPerInch = 2540;

std::int32_t PixelsToHimetric(std::int64_t pixels) {
    return static_cast<std::int32_t>((pixels * kHimetricPerInch + kPixelsPerInch / 2) /
                                     kPixelsPerInch);
}

std::uint32_t Le16(std::string_view b, std::size_t at) {
    return static_cast<std::uint8_t>(b[at]) | static_cast<std::uint8_t>(b[at + 1]) << 8;
}
std::uint32_t Le32(std::string_view b, std::size_t at) {
    return Le16(b, at) | Le16(b, at + 2) << 16;
}
std::uint32_t Be16(std::string_view b, std::size_t at) {
    return static_cast<std::uint8_t>(b[at]) << 8 | static_cast<std::uint8_t>(b[at + 1]);
}
std::uint32_t Be32(std::string_view b, std::size_t at) {
    return Be16(b, at) << 16 | Be16(b, at + 2);
}

bool StartsWith(std::string_view b, std::string_view magic) {
    return b.substr(0, magic.size()) == magic;
}

// Sizes past this are no real picture (and would overflow HIMETRIC).
constexpr std::int64_t kMaxPixels = 1 << 20;

std::optional<PictureHeader> Raster(std::int64_t width, std::int64_t height,
                                    std::int32_t type = kPicBitmap) {
    if (width <= 0 || height <= 0 || width > kMaxPixels || height > kMaxPixels)
        return std::nullopt;
    return PictureHeader{type, PixelsToHimetric(width), PixelsToHimetric(height)};
}

std::optional<PictureHeader> ReadBmp(std::string_view b) {
    if (b.size() < 26) return std::nullopt;
    const std::uint32_t infoSize = Le32(b, 14);
    if (infoSize == 12) return Raster(Le16(b, 18), Le16(b, 20)); // the OS/2 header
    if (infoSize < 40 || b.size() < 30) return std::nullopt;
    const auto width = static_cast<std::int32_t>(Le32(b, 18));
    const auto height = static_cast<std::int32_t>(Le32(b, 22)); // negative: top row first
    return Raster(width, std::llabs(static_cast<long long>(height)));
}

std::optional<PictureHeader> ReadPng(std::string_view b) {
    if (b.size() < 24 || b.substr(12, 4) != "IHDR") return std::nullopt;
    return Raster(Be32(b, 16), Be32(b, 20));
}

std::optional<PictureHeader> ReadGif(std::string_view b) {
    if (b.size() < 10) return std::nullopt;
    return Raster(Le16(b, 6), Le16(b, 8));
}

// The size is in the first start-of-frame segment; segments before it are
// stepped over by their lengths.
std::optional<PictureHeader> ReadJpeg(std::string_view b) {
    std::size_t at = 2;
    while (at + 4 <= b.size()) {
        if (static_cast<std::uint8_t>(b[at]) != 0xFF) return std::nullopt;
        const std::uint8_t marker = static_cast<std::uint8_t>(b[at + 1]);
        if (marker == 0xFF) { // fill byte
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) { // no length
            at += 2;
            continue;
        }
        const std::uint32_t length = Be16(b, at + 2);
        if (length < 2) return std::nullopt;
        const bool startOfFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 &&
                                  marker != 0xC8 && marker != 0xCC;
        if (startOfFrame) {
            if (at + 9 > b.size()) return std::nullopt;
            return Raster(Be16(b, at + 7), Be16(b, at + 5));
        }
        if (marker == 0xDA || marker == 0xD9) return std::nullopt; // data before any frame
        at += 2 + length;
    }
    return std::nullopt;
}

// An icon file's first image; a size byte of 0 is 256.
std::optional<PictureHeader> ReadIcon(std::string_view b) {
    if (b.size() < 22 || Le16(b, 4) == 0) return std::nullopt;
    const std::uint32_t width = static_cast<std::uint8_t>(b[6]);
    const std::uint32_t height = static_cast<std::uint8_t>(b[7]);
    return Raster(width ? width : 256, height ? height : 256, kPicIcon);
}

// The placeable header: a bounding box in units of which `inch` make an inch.
std::optional<PictureHeader> ReadPlaceableWmf(std::string_view b) {
    if (b.size() < 22) return std::nullopt;
    const auto left = static_cast<std::int16_t>(Le16(b, 6));
    const auto top = static_cast<std::int16_t>(Le16(b, 8));
    const auto right = static_cast<std::int16_t>(Le16(b, 10));
    const auto bottom = static_cast<std::int16_t>(Le16(b, 12));
    const std::int64_t inch = Le16(b, 14);
    const std::int64_t width = right - left, height = bottom - top;
    if (inch == 0 || width <= 0 || height <= 0) return std::nullopt;
    return PictureHeader{kPicMetafile,
                         static_cast<std::int32_t>((width * kHimetricPerInch + inch / 2) / inch),
                         static_cast<std::int32_t>((height * kHimetricPerInch + inch / 2) / inch)};
}

// The header record's frame is in HIMETRIC already.
std::optional<PictureHeader> ReadEmf(std::string_view b) {
    if (b.size() < 44 || Le32(b, 0) != 1 || b.substr(40, 4) != " EMF") return std::nullopt;
    const std::int64_t width = static_cast<std::int64_t>(static_cast<std::int32_t>(Le32(b, 32))) -
                               static_cast<std::int32_t>(Le32(b, 24));
    const std::int64_t height = static_cast<std::int64_t>(static_cast<std::int32_t>(Le32(b, 36))) -
                                static_cast<std::int32_t>(Le32(b, 28));
    if (width <= 0 || height <= 0 || width > INT32_MAX || height > INT32_MAX) return std::nullopt;
    return PictureHeader{kPicEnhMetafile, static_cast<std::int32_t>(width),
                         static_cast<std::int32_t>(height)};
}

class CPicture : public IHostObject {
  public:
    CPicture(std::string bytes, const PictureHeader& header, std::int32_t handle)
        : bytes_(std::move(bytes)), header_(header), handle_(handle) {}

    std::u16string TypeName() const override { return u"Picture"; }

    bool GetProperty(const std::u16string& name, CVariant& value) override {
        const std::u16string member = AsciiLower(name);
        if (member.empty() || member == u"handle")
            value = CVariant::Long(handle_);
        else if (member == u"hpal")
            value = CVariant::Long(0);
        else if (member == u"type")
            value = CVariant::Int(header_.type);
        else if (member == u"width")
            value = CVariant::Long(header_.width);
        else if (member == u"height")
            value = CVariant::Long(header_.height);
        else
            return false;
        return true;
    }
    // Every member is read only.
    bool SetProperty(const std::u16string&, const CVariant&) override { return false; }
    bool CallMethod(const std::u16string& name, const std::vector<CVariant>& args,
                    CVariant& result) override {
        return args.empty() && GetProperty(name, result);
    }

  private:
    std::string bytes_; // kept for whoever draws the picture
    PictureHeader header_;
    std::int32_t handle_;
};

std::int32_t NextHandle() {
    static std::atomic<std::int32_t> next{0x0A050000};
    return next.fetch_add(4);
}

} // namespace

std::optional<PictureHeader> ReadPictureHeader(std::string_view bytes) {
    if (StartsWith(bytes, "BM")) return ReadBmp(bytes);
    if (StartsWith(bytes, "\x89PNG\r\n\x1a\n")) return ReadPng(bytes);
    if (StartsWith(bytes, "GIF87a") || StartsWith(bytes, "GIF89a")) return ReadGif(bytes);
    if (StartsWith(bytes, "\xFF\xD8\xFF")) return ReadJpeg(bytes);
    if (StartsWith(bytes, std::string_view("\0\0\1\0", 4))) return ReadIcon(bytes);
    if (StartsWith(bytes, "\xD7\xCD\xC6\x9A")) return ReadPlaceableWmf(bytes);
    return ReadEmf(bytes);
}

std::shared_ptr<IHostObject> MakePicture(std::string bytes, const PictureHeader& header) {
    return std::make_shared<CPicture>(std::move(bytes), header, NextHandle());
}

std::shared_ptr<IHostObject> MakeEmptyPicture() {
    return std::make_shared<CPicture>(std::string(), PictureHeader{}, 0);
}

CVariant LoadPictureFile(const std::string& path) {
    if (path.empty()) return CVariant::Obj(MakeEmptyPicture());
    file::FileFailure failure;
    file::CReadBuffer buffer;
    const file::ReadStatus status =
        file::ReadRegularFile(path, file::kMaxInputBytes, buffer, nullptr, &failure);
    if (status == file::ReadStatus::Missing) throw CVbError::Runtime(err::kFileNotFound);
    if (status != file::ReadStatus::Ok) {
        const bool denied = failure.kind == file::FileFailure::Kind::System &&
                            (failure.errorNumber == EACCES || failure.errorNumber == EPERM);
        throw CVbError::Runtime(denied ? err::kPermissionDenied : err::kPathFileAccess);
    }
    std::string bytes(buffer.View());
    const std::optional<PictureHeader> header = ReadPictureHeader(bytes);
    if (!header) throw CVbError::Runtime(err::kInvalidPicture);
    return CVariant::Obj(MakePicture(std::move(bytes), *header));
}

} // namespace vbs
