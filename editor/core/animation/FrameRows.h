// The animation bar's geometry: how tall a frame's row is, which row or drop
// position a pixel falls on, and where the bar scrolls to show a frame.
// All y values are in scrolled coordinates (row 0 starts at y = 0).
#pragma once

namespace frame_rows {

// A thumbnail keeps the page's proportions with cells twice as high as wide:
// pageHeight x clientWidth x 2 / pageWidth, rounded to the nearest pixel.
int RowHeight(int pageWidth, int pageHeight, int clientWidth);

// Rows that fit the client height; 0 without a row height.
int ScrollPage(int clientHeight, int rowHeight);

// The frame row under y, or -1 above the first row, below the last frame or
// without a row height.
int RowAt(int y, int rowHeight, int frameCount);

// The insertion index a drag over y points at: the nearest row boundary,
// capped at frameCount.
int DropMarkAt(int y, int rowHeight, int frameCount);

// The scroll position (first visible row) that shows `index`: unchanged when
// it is visible, the index itself when it lies above, and the position that
// makes it the last fully visible row when it lies below.
int EnsureVisiblePosition(int index, int position, int page);

// While a drag is over the bar: -1 (a row up) within `zone` pixels of the
// top edge, +1 within `zone` of the bottom edge, else 0. `y` is in viewport pixels.
int AutoScrollStep(int y, int viewportHeight, int zone);

// The largest scroll position: frameCount - page, at least 0.
int MaxScrollPosition(int frameCount, int page);

} // namespace frame_rows
