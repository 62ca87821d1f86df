#include "animation/ImageTimeline.h"

#include <algorithm>

#include "document/CellscribeDoc.h"
#include "page/AnsiPage.h"

bool HasBlinkingCells(const CAnsiPage& page) {
    // With iCE colours the blink bit makes the background bright instead.
    if (page.IceColours()) return false;
    for (int row = 0; row < page.Height(); ++row)
        for (int col = 0; col < page.Width(); ++col)
            if (page.Attr(col, row).blink) return true;
    return false;
}

std::vector<ImageStep> ImageTimeline(const CCellscribeDoc& doc, int tickMs, bool blinkPhases) {
    std::vector<ImageStep> steps;
    long long clock = 0;
    for (int f = 0; f < doc.FrameCount(); ++f) {
        const CAnsiPage& page = doc.Page(f);
        const long long delay = static_cast<long long>(tickMs) * std::max(0, page.timing);
        const long long end = clock + delay;
        if (!blinkPhases || delay == 0 || !HasBlinkingCells(page)) {
            steps.push_back({f, false, clock, delay});
        } else {
            for (long long t = clock; t < end;) {
                const long long phaseEnd = (t / kBlinkPhaseMs + 1) * kBlinkPhaseMs;
                const long long stop = std::min(end, phaseEnd);
                steps.push_back({f, (t / kBlinkPhaseMs) % 2 == 1, t, stop - t});
                t = stop;
            }
        }
        clock = end;
    }
    return steps;
}

std::vector<int> CentisecondDelays(const std::vector<ImageStep>& steps) {
    std::vector<int> delays;
    delays.reserve(steps.size());
    for (const ImageStep& s : steps) {
        const long long from = (s.startMs + 5) / 10, to = (s.startMs + s.durationMs + 5) / 10;
        delays.push_back(static_cast<int>(std::min<long long>(to - from, 65535)));
    }
    return delays;
}

std::uint64_t GifSizeBound(int width, int height, std::size_t pictures) {
    const std::uint64_t pixels = std::uint64_t(width) * std::uint64_t(height);
    // At most one 12-bit code a pixel, a clear code every 4093 codes, and a
    // length byte every 255 bytes; the header, the loop block and per
    // picture its control block, descriptor and a full local colour table.
    const std::uint64_t codes = pixels + pixels / 4093 + 4;
    const std::uint64_t data = (codes * 12 + 7) / 8;
    const std::uint64_t perPicture = data + data / 255 + 2 + 8 + 10 + 768;
    return 13 + 768 + 19 + 1 + perPicture * pictures;
}

std::uint64_t ApngSizeBound(int width, int height, std::size_t pictures) {
    const std::uint64_t raw = std::uint64_t(height) * (1 + 3 * std::uint64_t(width));
    // Deflate grows data that does not compress by a few bytes a block; the
    // allowance here is well above that. The rest
    // is the chunk framing of each picture.
    const std::uint64_t perPicture = raw + raw / 1000 + 64 + 26 + 38 + 12 + 4;
    return 8 + 25 + 21 + 20 + 12 + perPicture * pictures;
}
