#include "render/GifStream.h"

#include <gif_lib.h>

#include <vector>
#include <unordered_map>

struct CGifStream::State {
    ByteSink sink;
    GifFileType* gif = nullptr;
    bool failed = false;
    int width = 0, height = 0;
    std::uint32_t palette[16] = {};
    std::vector<GifByteType> line;
};

namespace {

int Output(GifFileType* gif, const GifByteType* bytes, int count) {
    auto* state = static_cast<CGifStream::State*>(gif->UserData);
    if (state->failed) return 0;
    if (!state->sink(std::string_view(reinterpret_cast<const char*>(bytes), std::size_t(count)))) {
        state->failed = true;
        return 0;
    }
    return count;
}

bool Fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return false;
}

std::string GifReason(int code) {
    const char* text = GifErrorString(code);
    return text ? text : "the GIF could not be written";
}

ColorMapObject* MakeMap(const std::vector<std::uint32_t>& colours) {
    int size = 2;
    while (size < int(colours.size()))
        size *= 2;
    std::vector<GifColorType> entries(size, GifColorType{0, 0, 0});
    for (std::size_t i = 0; i < colours.size(); ++i)
        entries[i] = GifColorType{GifByteType(colours[i] >> 16), GifByteType(colours[i] >> 8),
                                  GifByteType(colours[i])};
    return GifMakeMapObject(size, entries.data());
}

int Distance(std::uint32_t a, std::uint32_t b) {
    const int dr = int((a >> 16) & 255) - int((b >> 16) & 255);
    const int dg = int((a >> 8) & 255) - int((b >> 8) & 255);
    const int db = int(a & 255) - int(b & 255);
    return dr * dr + dg * dg + db * db;
}

} // namespace

CGifStream::CGifStream() = default;

CGifStream::~CGifStream() {
    if (state_ && state_->gif) {
        int code = 0;
        EGifCloseFile(state_->gif, &code);
    }
    delete state_;
}

bool CGifStream::Open(ByteSink sink, int width, int height, const std::uint32_t* palette,
                      std::string* error) {
    if (width < 1 || height < 1 || width > 65535 || height > 65535)
        return Fail(error, "a GIF picture is at most 65535 pixels each way");
    state_ = new State;
    state_->sink = std::move(sink);
    state_->width = width;
    state_->height = height;
    for (int i = 0; i < 16; ++i)
        state_->palette[i] = palette[i] & 0xFFFFFF;
    state_->line.resize(std::size_t(width));
    int code = 0;
    state_->gif = EGifOpen(state_, Output, &code);
    if (!state_->gif) return Fail(error, GifReason(code));
    EGifSetGifVersion(state_->gif, true);
    ColorMapObject* global =
        MakeMap(std::vector<std::uint32_t>(state_->palette, state_->palette + 16));
    const int put = EGifPutScreenDesc(state_->gif, width, height, 8, 0, global);
    GifFreeMapObject(global);
    if (put == GIF_ERROR) return Fail(error, GifReason(state_->gif->Error));
    // The application block that makes viewers loop forever.
    static const GifByteType kApp[] = "NETSCAPE2.0";
    static const GifByteType kLoop[] = {1, 0, 0};
    if (EGifPutExtensionLeader(state_->gif, APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
        EGifPutExtensionBlock(state_->gif, 11, kApp) == GIF_ERROR ||
        EGifPutExtensionBlock(state_->gif, 3, kLoop) == GIF_ERROR ||
        EGifPutExtensionTrailer(state_->gif) == GIF_ERROR)
        return Fail(error, GifReason(state_->gif->Error));
    return true;
}

bool CGifStream::AddPicture(const std::uint32_t* pixels, std::size_t stride,
                            int delayCentiseconds, std::string* error) {
    if (!state_ || !state_->gif) return Fail(error, "the GIF is not open");
    const int width = state_->width, height = state_->height;

    // The 16 palette colours first, then the picture's others as met.
    std::vector<std::uint32_t> colours(std::begin(state_->palette), std::end(state_->palette));
    std::unordered_map<std::uint32_t, int> index;
    for (int i = 15; i >= 0; --i)
        index[state_->palette[i] & 0xFFFFFF] = i;
    bool overflow = false;
    std::uint32_t known = state_->palette[0];
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* row = pixels + std::size_t(y) * stride;
        for (int x = 0; x < width; ++x) {
            const std::uint32_t c = row[x] & 0xFFFFFF;
            if (c == known) continue;
            known = c;
            if (index.count(c)) continue;
            if (colours.size() < 256) {
                index[c] = int(colours.size());
                colours.push_back(c);
            } else {
                int best = 0;
                for (int i = 1; i < 256; ++i)
                    if (Distance(colours[i], c) < Distance(colours[best], c)) best = i;
                index[c] = best;
                overflow = true;
            }
        }
    }
    if (overflow) ++approximated_;

    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;
    control.UserInputFlag = false;
    control.DelayTime = delayCentiseconds;
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType controlBytes[4];
    EGifGCBToExtension(&control, controlBytes);
    if (EGifPutExtension(state_->gif, GRAPHICS_EXT_FUNC_CODE, 4, controlBytes) == GIF_ERROR)
        return Fail(error, GifReason(state_->gif->Error));
    ColorMapObject* local = colours.size() > 16 ? MakeMap(colours) : nullptr;
    const int put = EGifPutImageDesc(state_->gif, 0, 0, width, height, false, local);
    if (local) GifFreeMapObject(local);
    if (put == GIF_ERROR) return Fail(error, GifReason(state_->gif->Error));
    // Runs of one colour are the rule: the last lookup is kept.
    std::uint32_t lastColour = 0xFFFFFFFFu;
    GifByteType lastIndex = 0;
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* row = pixels + std::size_t(y) * stride;
        for (int x = 0; x < width; ++x) {
            const std::uint32_t c = row[x] & 0xFFFFFF;
            if (c != lastColour) {
                lastColour = c;
                lastIndex = GifByteType(index[c]);
            }
            state_->line[x] = lastIndex;
        }
        if (EGifPutLine(state_->gif, state_->line.data(), width) == GIF_ERROR)
            return Fail(error, GifReason(state_->gif->Error));
    }
    return true;
}

bool CGifStream::Finish(std::string* error) {
    if (!state_ || !state_->gif) return Fail(error, "the GIF is not open");
    int code = 0;
    const int closed = EGifCloseFile(state_->gif, &code);
    state_->gif = nullptr;
    if (closed == GIF_ERROR || state_->failed)
        return Fail(error, state_->failed ? "the GIF could not be written" : GifReason(code));
    return true;
}
