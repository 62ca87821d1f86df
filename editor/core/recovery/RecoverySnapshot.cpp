#include "recovery/RecoverySnapshot.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "document/CellscribeDoc.h"
#include "document/DocumentFile.h"
#include "file/OutputFile.h"

void CRecoverySnapshot::MarkRows(int frame, int firstRow, int lastRow) {
    if (frame < 0 || firstRow > lastRow) return;
    if (static_cast<std::size_t>(frame) >= dirty_.size())
        dirty_.resize(static_cast<std::size_t>(frame) + 1);
    Span& span = dirty_[static_cast<std::size_t>(frame)];
    if (span.first > span.last) {
        span = {firstRow, lastRow};
    } else {
        span.first = std::min(span.first, firstRow);
        span.last = std::max(span.last, lastRow);
    }
}

std::size_t CRecoverySnapshot::Take(const CCellscribeDoc& doc, bool* ok) {
    if (ok) *ok = true;
    const int frames = doc.FrameCount();
    const int width = doc.PageWidth(), height = doc.PageHeight();
    const bool sameShape =
        !everything_ && FrameCount() == frames && width_ == width && height_ == height;
    std::size_t rows = 0;
    try {
        if (!sameShape) {
            pages_.resize(static_cast<std::size_t>(frames));
            for (auto& page : pages_) {
                if (!page) page = std::make_unique<CAnsiPage>();
                if (page->Width() != width || page->Height() != height) {
                    if (!page->Resize(width, height)) throw std::bad_alloc();
                }
            }
        }
        for (int f = 0; f < frames; ++f) {
            const CAnsiPage& from = doc.Page(f);
            CAnsiPage& to = *pages_[static_cast<std::size_t>(f)];
            to.timing = from.timing;
            int first = 0, last = height - 1;
            if (sameShape) {
                if (static_cast<std::size_t>(f) >= dirty_.size()) continue;
                const Span span = dirty_[static_cast<std::size_t>(f)];
                first = std::max(span.first, 0);
                last = std::min(span.last, height - 1);
            }
            if (first > last) continue;
            const std::size_t cells = std::size_t(last - first + 1) * std::size_t(width);
            std::memcpy(to.TextRow(first), from.TextRow(first), cells);
            std::memcpy(to.AttrRow(first), from.AttrRow(first),
                        cells * sizeof(CAnsiPage::PackedAttr));
            rows += std::size_t(last - first + 1);
        }
    } catch (const std::bad_alloc&) {
        pages_.clear();
        width_ = height_ = 0;
        everything_ = true;
        dirty_.clear();
        if (ok) *ok = false;
        return 0;
    }
    width_ = width;
    height_ = height;
    author_ = doc.author;
    keywords_ = doc.keywords;
    comment_ = doc.comment;
    scene_ = doc.Scene();
    dirty_.clear();
    everything_ = false;
    return rows;
}

bool CRecoverySnapshot::Fits(int frames, int width, int height) const {
    if (FrameCount() != frames) return false;
    for (const auto& page : pages_)
        if (!page || page->Width() != width || page->Height() != height) return false;
    return true;
}

bool CRecoverySnapshot::Prepare(int frames, int width, int height) {
    try {
        pages_.resize(static_cast<std::size_t>(std::max(frames, 0)));
        for (auto& page : pages_) {
            if (!page) page = std::make_unique<CAnsiPage>();
            if ((page->Width() != width || page->Height() != height) &&
                !page->Resize(width, height))
                return false;
        }
    } catch (const std::bad_alloc&) {
        pages_.clear();
        return false;
    }
    // The cells are blanks, not the document's: Take must copy them all.
    width_ = height_ = 0;
    return true;
}

bool CRecoverySnapshot::Write(const AnsiOutputOptions& output, const PieceSink& sink) const {
    return WriteDocumentPieces(pages_, width_, height_, author_, keywords_, comment_, output, sink,
                               kOutputPieceBytes, scene_);
}

bool CRecoverySnapshot::WriteFile(const std::string& path, const RecoveryHeader& header,
                                  const AnsiOutputOptions& output, std::string* error) const {
    file::COutputFile out;
    if (!out.Open(path, error)) return false;
    const PieceSink sink = [&out](std::string_view piece) { return out.Write(piece); };
    // A failed write is remembered by the output; Commit then says why and
    // leaves the last good copy as it was.
    if (out.Write(recovery_file::HeaderBytes(header))) Write(output, sink);
    return out.Commit(error);
}
