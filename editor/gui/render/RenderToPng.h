// Renders one frame to a PNG file through the canvas paint routine.
#pragma once

#include <string>

class CAnsiPage;

constexpr int kMaxRenderCellWidth = 64;

// Fixed cell size `cellWidth` (cells twice as high), text and background
// layers, no grid. Works without a window: when the process has no
// application object yet, an offscreen one is made for the fonts. Returns
// false with a reason in `error` (when given) on failure. The file is written
// through file::COutputFile (atomic, or directly to a device or FIFO).
// `letterSpacing` 9 draws a CP437 page in the VGA's nine-pixel cells (9 x 16
// pixels at cell width 8, each pixel cellWidth / 8 times over; other cell
// widths and code pages keep the eight-pixel layout).
bool RenderFrameToPng(const CAnsiPage& page, const std::string& pngPath, int cellWidth = 8,
                      std::string* error = nullptr, int letterSpacing = 8);

// Makes an offscreen application for the fonts when the process has none;
// false with a reason when it has one that cannot paint.
bool EnsureGuiApplication(std::string* error);
