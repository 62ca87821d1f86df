// The pictures of an animation exported as images (GIF, APNG): each frame for
// its delay, and where the frame has blinking cells (when wanted) the two
// blink phases in turn, switching every blink period on the animation's
// clock as the editor's canvas does.
#pragma once

#include <cstdint>
#include <vector>

class CAnsiPage;
class CCellscribeDoc;

constexpr int kBlinkPhaseMs = 800; // the canvas's blink period

struct ImageStep {
    int frame = 0;
    bool blinkHidden = false; // blinking cells drawn blank
    long long startMs = 0;
    long long durationMs = 0;
};

bool HasBlinkingCells(const CAnsiPage& page);

std::vector<ImageStep> ImageTimeline(const CCellscribeDoc& doc, int tickMs, bool blinkPhases);

// Delays in hundredths of a second (GIF), rounded on the running clock so
// that the errors do not add up over many pictures.
std::vector<int> CentisecondDelays(const std::vector<ImageStep>& steps);

// The most bytes an export of `pictures` images of width x height pixels can
// take, before a byte is made: beyond the file limit it is measured exactly
// instead.
std::uint64_t GifSizeBound(int width, int height, std::size_t pictures);
std::uint64_t ApngSizeBound(int width, int height, std::size_t pictures);
