#include "page/AnsiPage.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "codepage/CodePage.h"
#include "gbk/Gbk.h"
#include "file/HugePages.h"
#include "page/PackedAttr.h"
#include "page/UndoLog.h"
#include "workers/Workers.h"

CAnsiPage::CAnsiPage() : undoLog_(std::make_unique<CUndoLog>(*this)) {}

CAnsiPage::~CAnsiPage() = default;

CAnsiPage::PackedAttr CAnsiPage::Pack(const CellAttr& attr) {
    return PackValid(attr.Clamped());
}

namespace {

constexpr std::size_t kParallelFillFrom = std::size_t(4) << 20; // cells

void FillRange(std::uint8_t* text, packed::Attr* attrs, std::size_t from, std::size_t to,
               packed::Attr attr) {
    std::memset(text + from, ' ', to - from);
    std::fill(attrs + from, attrs + to, attr);
}

// Blanks with `attr`. Where the program allows workers, a large page is
// filled by a few threads: the memory is fresh, and most of the cost is the
// kernel providing its pages.
void FillCells(std::uint8_t* text, packed::Attr* attrs, std::size_t cells, packed::Attr attr) {
    const int threads = cells < kParallelFillFrom ? 1 : workers::Allowed();
    if (threads == 1) return FillRange(text, attrs, 0, cells, attr);
    workers::RunShares(threads, [&](int k) {
        const workers::Share share = workers::ShareOf(cells, k, threads);
        FillRange(text, attrs, share.from, share.to, attr);
    });
}

} // namespace

bool CAnsiPage::Resize(int width, int height, const CellAttr& fill) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    std::size_t cells = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    CCellArray<std::uint8_t> text(cells);
    CCellArray<PackedAttr> attrs(cells);
    file::AdviseHugePages(text.data(), cells);
    file::AdviseHugePages(attrs.data(), cells * sizeof(PackedAttr));
    if (cells > 0) FillCells(text.data(), attrs.data(), cells, Pack(fill));
    const int keepWidth = std::min(width, width_);
    const int keepHeight = keepWidth > 0 ? std::min(height, height_) : 0;
    for (int y = 0; y < keepHeight; ++y) {
        std::size_t from = static_cast<std::size_t>(y) * width_;
        std::size_t to = static_cast<std::size_t>(y) * width;
        std::memcpy(&text[to], &text_[from], keepWidth);
        std::memcpy(&attrs[to], &attrs_[from], keepWidth * sizeof(PackedAttr));
    }
    text_.Swap(text);
    attrs_.Swap(attrs);
    width_ = width;
    height_ = height;
    undoLog_->Clear();
    caretX = std::max(0, std::min(caretX, width_ - 1));
    caretY = std::max(0, std::min(caretY, height_ - 1));
    return true;
}

void CAnsiPage::FreeLines() {
    CCellArray<std::uint8_t>().Swap(text_);
    CCellArray<PackedAttr>().Swap(attrs_);
    width_ = height_ = 0;
    undoLog_->Clear();
}

void CAnsiPage::CopyFrom(const CAnsiPage& source) {
    if (&source == this) return;
    if (!HasRows()) {
        Resize(source.width_, source.height_);
        timing = source.timing;
        codePage_ = source.codePage_;
        iceColours_ = source.iceColours_;
        palette_ = source.palette_;
        glyphFont_ = source.glyphFont_;
    }
    if (source.width_ == width_ && source.height_ == height_) {
        text_.CopyFrom(source.text_);
        attrs_.CopyFrom(source.attrs_);
    } else {
        // Pages of one document share a size; copy what overlaps all the same.
        int w = std::min(width_, source.width_);
        int h = std::min(height_, source.height_);
        for (int y = 0; y < h; ++y) {
            std::memcpy(TextRow(y), source.TextRow(y), w);
            std::memcpy(AttrRow(y), source.AttrRow(y), w * sizeof(PackedAttr));
        }
    }
    caretX = std::max(0, std::min(source.caretX, width_ - 1));
    caretY = std::max(0, std::min(source.caretY, height_ - 1));
}

void CAnsiPage::MarkSaved(bool reset) {
    savedUndoCount = reset ? 0 : undoLog_->Position();
}

bool CAnsiPage::IsModified() const {
    // A log that has never held a step means no edit since the page was built.
    // Otherwise any position other than the saved one differs from the file,
    // including an undo back to the empty position after a save.
    if (!undoLog_->HasSteps()) return false;
    return undoLog_->Position() != savedUndoCount;
}

bool CAnsiPage::IsLeadCell(int column, int row) const {
    if (row < 0 || row >= height_) return false;
    return codepage::IsLeadAt(codePage_, TextRow(row), width_, column);
}
