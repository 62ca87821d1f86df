#include "page/AnsiPage.h"

#include <algorithm>
#include <cstring>

#include "gbk/Gbk.h"
#include "file/HugePages.h"
#include "page/PackedAttr.h"
#include "page/UndoLog.h"

CAnsiPage::CAnsiPage() : undoLog_(std::make_unique<CUndoLog>(*this)) {}

CAnsiPage::~CAnsiPage() = default;

CAnsiPage::PackedAttr CAnsiPage::Pack(const CellAttr& attr) {
    return PackValid(attr.Clamped());
}

bool CAnsiPage::Resize(int width, int height, const CellAttr& fill) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    std::size_t cells = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    std::vector<std::uint8_t> text;
    std::vector<PackedAttr> attrs;
    text.reserve(cells);
    attrs.reserve(cells);
    file::AdviseHugePages(text.data(), cells);
    file::AdviseHugePages(attrs.data(), cells * sizeof(PackedAttr));
    text.assign(cells, ' ');
    attrs.assign(cells, Pack(fill));
    int keepWidth = std::min(width, width_);
    int keepHeight = std::min(height, height_);
    for (int y = 0; y < keepHeight; ++y) {
        std::size_t from = static_cast<std::size_t>(y) * width_;
        std::size_t to = static_cast<std::size_t>(y) * width;
        std::memcpy(&text[to], &text_[from], keepWidth);
        std::memcpy(&attrs[to], &attrs_[from], keepWidth * sizeof(PackedAttr));
    }
    text_.swap(text);
    attrs_.swap(attrs);
    width_ = width;
    height_ = height;
    undoLog_->Clear();
    caretX = std::max(0, std::min(caretX, width_ - 1));
    caretY = std::max(0, std::min(caretY, height_ - 1));
    return true;
}

void CAnsiPage::FreeLines() {
    std::vector<std::uint8_t>().swap(text_);
    std::vector<PackedAttr>().swap(attrs_);
    width_ = height_ = 0;
    undoLog_->Clear();
}

void CAnsiPage::CopyFrom(const CAnsiPage& source) {
    if (&source == this) return;
    if (!HasRows()) {
        Resize(source.width_, source.height_);
        timing = source.timing;
    }
    if (source.width_ == width_ && source.height_ == height_) {
        text_ = source.text_;
        attrs_ = source.attrs_;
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
    return gbk::IsLeadAt(TextRow(row), width_, column);
}
