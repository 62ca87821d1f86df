// A copy of a document taken on the window thread and written on another:
// the frames' cells, sizes, timings, properties and scene. It is kept between
// copies, so bringing it up to date copies only the rows changed since the
// last time (typing on a 512 x 65535 page copies a row, not the page); a
// change of the frames or the page size copies everything once.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "document/SceneInfo.h"
#include "page/AnsiOptions.h"
#include "page/AnsiPage.h"
#include "page/PieceSink.h"
#include "recovery/RecoveryFile.h"

class CCellscribeDoc;

class CRecoverySnapshot {
  public:
    // Rows `firstRow`..`lastRow` of `frame` changed.
    void MarkRows(int frame, int firstRow, int lastRow);
    // Anything may have changed: the next Take copies every frame whole.
    void MarkAll() { everything_ = true; }

    // Brings the copy up to date with `doc` and clears the marks. Answers
    // the number of rows copied. False in `ok` when memory ran out: the
    // copy is then dropped and the next Take starts over.
    std::size_t Take(const CCellscribeDoc& doc, bool* ok = nullptr);

    // True when the copy's pages already have this shape, so Take only
    // copies cells.
    bool Fits(int frames, int width, int height) const;
    // Makes the copy's pages of this shape (filled with blanks, to be copied
    // over by the next Take, which copies everything). Touches nothing the
    // marks use, so another thread may run it while none takes or writes.
    // False when memory ran out.
    bool Prepare(int frames, int width, int height);

    // The document file's bytes of the copy, in pieces.
    bool Write(const AnsiOutputOptions& output, const PieceSink& sink) const;

    // Writes the header and the copy atomically to `path`.
    bool WriteFile(const std::string& path, const RecoveryHeader& header,
                   const AnsiOutputOptions& output, std::string* error) const;

    int FrameCount() const { return static_cast<int>(pages_.size()); }

  private:
    std::vector<std::unique_ptr<CAnsiPage>> pages_;
    int width_ = 0, height_ = 0;
    std::string author_, keywords_, comment_;
    SceneInfo scene_; // code page, SAUCE record, palette and font go along
    // Per frame, the changed rows as one span (first > last: none).
    struct Span {
        int first = 1, last = 0;
    };
    std::vector<Span> dirty_;
    bool everything_ = true;
};
