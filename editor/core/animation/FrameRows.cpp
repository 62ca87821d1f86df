#include "animation/FrameRows.h"

#include <algorithm>

namespace frame_rows {

int RowHeight(int pageWidth, int pageHeight, int clientWidth) {
    if (pageWidth <= 0 || pageHeight <= 0 || clientWidth <= 0) return 0;
    const long long twice = 2LL * pageHeight * clientWidth;
    return static_cast<int>((twice + pageWidth / 2) / pageWidth);
}

int ScrollPage(int clientHeight, int rowHeight) {
    if (rowHeight <= 0 || clientHeight <= 0) return 0;
    return clientHeight / rowHeight;
}

int RowAt(int y, int rowHeight, int frameCount) {
    if (rowHeight <= 0 || y < 0) return -1;
    const int row = y / rowHeight;
    return row < frameCount ? row : -1;
}

int DropMarkAt(int y, int rowHeight, int frameCount) {
    if (rowHeight <= 0) return 0;
    const int mark = (std::max(y, 0) + rowHeight / 2) / rowHeight;
    return std::min(mark, frameCount);
}

int EnsureVisiblePosition(int index, int position, int page) {
    // A bar lower than one row still shows the top of the frame's row.
    page = std::max(page, 1);
    if (index < position) return index;
    if (index >= position + page) return std::max(index - page + 1, 0);
    return position;
}

int AutoScrollStep(int y, int viewportHeight, int zone) {
    if (y < 0 || y >= viewportHeight) return 0; // the pointer left the bar
    if (y < zone) return -1;
    if (y >= viewportHeight - zone) return 1;
    return 0;
}

int MaxScrollPosition(int frameCount, int page) {
    return std::max(frameCount - page, 0);
}

} // namespace frame_rows
