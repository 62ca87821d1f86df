#include "document/CellscribeDoc.h"

#include <algorithm>
#include <climits>
#include <new>

#include "codepage/CodePage.h"
#include "document/DocumentFile.h"
#include "document/PageText.h"
#include "document/SceneSave.h"
#include "document/TextBounds.h"
#include "document/Utf8Text.h"
#include "file/InputFile.h"
#include "file/OutputFile.h"
#include "page/AnsiReader.h"
#include "page/PageReader.h"
#include "page/UndoLog.h"
#include "textfile/TextFile.h"

namespace {

int ClampInt(int v, int lo, int hi) {
    return std::max(lo, std::min(v, hi));
}

} // namespace

CCellscribeDoc::CCellscribeDoc() {
    NewDocument(DocumentOptions());
}

CCellscribeDoc::~CCellscribeDoc() = default;

void CCellscribeDoc::AddObserver(IDocumentObserver* observer) {
    if (observer && std::find(observers_.begin(), observers_.end(), observer) == observers_.end())
        observers_.push_back(observer);
}

void CCellscribeDoc::RemoveObserver(IDocumentObserver* observer) {
    observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

template <typename F> void CCellscribeDoc::Notify(F f) {
    // A listener may remove itself while being told.
    std::vector<IDocumentObserver*> copy = observers_;
    for (IDocumentObserver* o : copy)
        f(*o);
}

void CCellscribeDoc::SetCaretHost(ICaretHost* host) {
    caretHost_ = host;
    for (auto& page : pages_)
        page->UndoLog().SetCaretHost(host);
    // Pages kept for undo come back to the same view.
    frameSteps_.ForEachAside([host](CAnsiPage& page) { page.UndoLog().SetCaretHost(host); });
}

void CCellscribeDoc::Adopt(CAnsiPage& page) {
    page.UndoLog().SetCaretHost(caretHost_);
    page.UndoLog().SetOrder(this);
}

bool CCellscribeDoc::FitsMemoryBound(std::size_t frames, int width, int height) {
    if (width <= 0 || height <= 0) return true;
    std::size_t perFrame = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    return frames <= kMaxDocumentCells / perFrame;
}

std::unique_ptr<CAnsiPage> CCellscribeDoc::NewPage() {
    auto page = std::make_unique<CAnsiPage>();
    page->SetCodePage(scene_.codePage);
    page->SetIceColours(scene_.iceColours);
    page->SetPalette(ScenePalette());
    page->SetGlyphFont(scene_.PageGlyphs());
    page->Resize(pageWidth_, pageHeight_, CellAttr::Reset(defaultHighlight_));
    Adopt(*page);
    return page;
}

void CCellscribeDoc::SetPageSize(int width, int height) {
    pageWidth_ = ClampInt(width, 1, kMaxPageWidth);
    pageHeight_ = ClampInt(height, 1, kMaxPageHeight);
}

void CCellscribeDoc::CreatePages(int frameCount, int width, int height, int defaultHighlight) {
    const int highlight = defaultHighlight ? 1 : 0;
    const int w = ClampInt(width, 1, kMaxPageWidth);
    const int h = ClampInt(height, 1, kMaxPageHeight);
    frameCount = ClampInt(frameCount, 1, kMaxFrameCount);
    // Built aside and taken over at once: when memory runs out half way the
    // document the user has open stays whole.
    std::vector<std::unique_ptr<CAnsiPage>> fresh;
    fresh.reserve(frameCount);
    const std::shared_ptr<const PageFont> glyphs = scene_.PageGlyphs();
    for (int i = 0; i < frameCount; ++i) {
        auto page = std::make_unique<CAnsiPage>();
        page->SetCodePage(scene_.codePage);
        page->SetIceColours(scene_.iceColours);
        page->SetPalette(ScenePalette());
        page->SetGlyphFont(glyphs);
        page->Resize(w, h, CellAttr::Reset(highlight));
        Adopt(*page);
        fresh.push_back(std::move(page));
    }
    defaultHighlight_ = highlight;
    SetPageSize(w, h);
    pages_.swap(fresh);
    fresh.clear();
    frameSteps_.Clear();
    savedFrameStamp_ = 0;
    frameHistory_.assign(1, 0);
    historyPos_ = 0;
    currentFrame_ = 0;
    PointAtCurrentPage();
    Notify([](IDocumentObserver& o) { o.OnFramesReloaded(); });
    SelectCurrentOnly();
}

void CCellscribeDoc::PointAtCurrentPage() {
    CAnsiPage& page = CurrentPage();
    if (caretHost_) {
        caretHost_->SetCaretPosition(page.caretX, page.caretY);
        caretHost_->UpdateCaret();
    }
    int index = currentFrame_;
    Notify([index](IDocumentObserver& o) { o.OnFrameShown(index); });
}

void CCellscribeDoc::SelectCurrentOnly() {
    int index = currentFrame_;
    Notify([index](IDocumentObserver& o) { o.OnSelectOnly(index); });
}

void CCellscribeDoc::NewDocument(const DocumentOptions& options) {
    int oldWidth = pageWidth_, oldHeight = pageHeight_;
    bool hadPages = !pages_.empty();
    author.clear();
    keywords.clear();
    comment.clear();
    path_.clear();
    modified_ = false;
    openTruncated_ = false;
    scene_ = SceneInfo();
    if (codepage::IsKnown(options.codePage)) scene_.codePage = options.codePage;
    saveKind_ = FileKind::Document;
    saveKindSettled_ = true;
    CreatePages(1, options.pageWidth, options.pageHeight, options.defaultHighlight);
    if (hadPages && (oldWidth != pageWidth_ || oldHeight != pageHeight_))
        Notify([](IDocumentObserver& o) { o.OnPageSizeChanged(); });
    NotifyStateChanged();
}

void CCellscribeDoc::SwitchToFrame(int index, bool addToHistory, bool syncCaret) {
    index = ClampInt(index, 0, FrameCount() - 1);
    if (syncCaret && caretHost_ && currentFrame_ >= 0 && currentFrame_ < FrameCount()) {
        CAnsiPage& leaving = CurrentPage();
        leaving.caretX = ClampInt(caretHost_->CaretX(), 0, leaving.Width() - 1);
        leaving.caretY = ClampInt(caretHost_->CaretY(), 0, leaving.Height() - 1);
    }
    Notify([index](IDocumentObserver& o) { o.OnEnsureVisible(index); });
    const int previous = currentFrame_;
    currentFrame_ = index;
    PointAtCurrentPage();
    if (index == previous || !addToHistory) return;
    frameHistory_.resize(std::min<std::size_t>(frameHistory_.size(), historyPos_ + 1));
    frameHistory_.push_back(index);
    historyPos_ = static_cast<int>(frameHistory_.size()) - 1;
}

bool CCellscribeDoc::ResizeAll(int width, int height) {
    width = ClampInt(width, 1, kMaxPageWidth);
    height = ClampInt(height, 1, kMaxPageHeight);
    if (!FitsMemoryBound(pages_.size(), width, height)) return false;
    SetModifiedFlag(true);
    if (caretHost_) {
        caretHost_->SetCaretPosition(std::min(caretHost_->CaretX(), width - 1),
                                     std::min(caretHost_->CaretY(), height - 1));
    }
    const CellAttr fill = CellAttr::Reset(defaultHighlight_);
    for (auto& page : pages_)
        page->Resize(width, height, fill);
    // Resizing clears every frame's history; frames kept for undo would
    // come back in the old size.
    ClearFrameSteps();
    SetPageSize(width, height);
    SwitchToFrame(currentFrame_, true, true);
    Notify([](IDocumentObserver& o) { o.OnPageSizeChanged(); });
    Notify([](IDocumentObserver& o) { o.OnFramesReloaded(); });
    return true;
}

bool CCellscribeDoc::InsertFrames(int count, bool after, bool copyContent) {
    if (count < 1 || count > kMaxInsertCount) return false;
    if (pages_.size() + count > static_cast<std::size_t>(kMaxFrameCount) ||
        !FitsMemoryBound(pages_.size() + count, pageWidth_, pageHeight_))
        return false;
    std::vector<std::unique_ptr<CAnsiPage>> block;
    block.reserve(count);
    CFrameSteps::Order before = CFrameSteps::OrderOf(pages_);
    CAnsiPage* currentBefore = &CurrentPage();
    SyncCaretFromView();
    for (int i = 0; i < count; ++i) {
        auto page = std::make_unique<CAnsiPage>();
        Adopt(*page);
        if (copyContent)
            page->CopyFrom(CurrentPage());
        else
            page->Resize(pageWidth_, pageHeight_, CellAttr::Reset(defaultHighlight_));
        block.push_back(std::move(page));
    }
    const int at = currentFrame_ + (after ? 1 : 0);
    pages_.insert(pages_.begin() + at, std::make_move_iterator(block.begin()),
                  std::make_move_iterator(block.end()));
    if (!after) currentFrame_ += count;
    RecordFrameStep(std::move(before), currentBefore);
    Notify([](IDocumentObserver& o) { o.OnFramesReloaded(); });
    SwitchToFrame(currentFrame_, true, true);
    SelectCurrentOnly();
    return true;
}

bool CCellscribeDoc::DuplicateFrame() {
    if (pages_.size() + 1 > static_cast<std::size_t>(kMaxFrameCount) ||
        !FitsMemoryBound(pages_.size() + 1, pageWidth_, pageHeight_))
        return false;
    auto page = std::make_unique<CAnsiPage>();
    Adopt(*page);
    SyncCaretFromView();
    page->CopyFrom(CurrentPage());
    CFrameSteps::Order before = CFrameSteps::OrderOf(pages_);
    pages_.insert(pages_.begin() + currentFrame_ + 1, std::move(page));
    RecordFrameStep(std::move(before), &CurrentPage());
    Notify([](IDocumentObserver& o) { o.OnFramesReloaded(); });
    SelectCurrentOnly();
    return true;
}

void CCellscribeDoc::NotifyCellsChanged(int frame, const CellRect& cells) {
    if (cells.IsEmpty() || frame < 0 || frame >= FrameCount()) return;
    Notify([frame, &cells](IDocumentObserver& o) { o.OnCellsChanged(frame, cells); });
    AnnounceModified();
}

bool CCellscribeDoc::CopyFromPreviousFrame() {
    if (!CanGoPrevious()) return false;
    CurrentPage().CopyFrom(*pages_[currentFrame_ - 1]);
    SetModifiedFlag(true);
    SwitchToFrame(currentFrame_, true, true);
    Notify([](IDocumentObserver& o) { o.OnContentChanged(); });
    return true;
}

bool CCellscribeDoc::CopyFromNextFrame() {
    if (!CanGoNext()) return false;
    CurrentPage().CopyFrom(*pages_[currentFrame_ + 1]);
    SetModifiedFlag(true);
    SwitchToFrame(currentFrame_, true, true);
    Notify([](IDocumentObserver& o) { o.OnContentChanged(); });
    return true;
}

std::vector<int> CCellscribeDoc::ValidFrames(std::vector<int> selected) const {
    std::sort(selected.begin(), selected.end());
    selected.erase(std::unique(selected.begin(), selected.end()), selected.end());
    selected.erase(std::remove_if(selected.begin(), selected.end(),
                                  [this](int i) { return i < 0 || i >= FrameCount(); }),
                   selected.end());
    return selected;
}

void CCellscribeDoc::SyncCaretFromView() {
    if (!caretHost_ || pages_.empty()) return;
    CAnsiPage& page = CurrentPage();
    page.caretX = ClampInt(caretHost_->CaretX(), 0, page.Width() - 1);
    page.caretY = ClampInt(caretHost_->CaretY(), 0, page.Height() - 1);
}

int CCellscribeDoc::MoveFrames(std::vector<int> selected, int mark) {
    selected = ValidFrames(std::move(selected));
    if (selected.empty()) return -1;
    mark = ClampInt(mark, 0, FrameCount());
    // The page the view edits takes the caret before another page may take its place.
    SyncCaretFromView();
    CFrameSteps::Order oldOrder = CFrameSteps::OrderOf(pages_);
    CAnsiPage* currentBefore = &CurrentPage();
    std::vector<std::unique_ptr<CAnsiPage>> block;
    block.reserve(selected.size());
    int before = 0;
    for (int i : selected) {
        block.push_back(std::move(pages_[i]));
        if (i < mark) ++before;
    }
    for (auto it = selected.rbegin(); it != selected.rend(); ++it)
        pages_.erase(pages_.begin() + *it);
    const int at = mark - before;
    pages_.insert(pages_.begin() + at, std::make_move_iterator(block.begin()),
                  std::make_move_iterator(block.end()));
    bool moved = false;
    for (int i = 0; i < FrameCount(); ++i)
        moved = moved || oldOrder[i] != pages_[i].get();
    // A drop where the frames were is no step of its own.
    if (moved) RecordFrameStep(std::move(oldOrder), currentBefore);
    Notify([](IDocumentObserver& o) { o.OnFramesReloaded(); });
    PointAtCurrentPage();
    return at;
}

bool CCellscribeDoc::CopyFrames(std::vector<int> selected, int mark) {
    selected = ValidFrames(std::move(selected));
    if (selected.empty()) return false;
    const std::size_t total = pages_.size() + selected.size();
    if (total > static_cast<std::size_t>(kMaxFrameCount) ||
        !FitsMemoryBound(total, pageWidth_, pageHeight_))
        return false;
    mark = ClampInt(mark, 0, FrameCount());
    SyncCaretFromView();
    CFrameSteps::Order before = CFrameSteps::OrderOf(pages_);
    CAnsiPage* currentBefore = &CurrentPage();
    std::vector<std::unique_ptr<CAnsiPage>> block;
    block.reserve(selected.size());
    for (int i : selected) {
        auto page = std::make_unique<CAnsiPage>();
        Adopt(*page);
        page->CopyFrom(*pages_[i]);
        block.push_back(std::move(page));
    }
    pages_.insert(pages_.begin() + mark, std::make_move_iterator(block.begin()),
                  std::make_move_iterator(block.end()));
    // Keep the index on the page the view edits, so the switch below stores the
    // caret into that page and not into the one that took its index.
    if (mark <= currentFrame_) currentFrame_ += static_cast<int>(selected.size());
    Notify([](IDocumentObserver& o) { o.OnFramesReloaded(); });
    SwitchToFrame(mark, true, true);
    // The copies become current: undo goes back to the frame the drag began on.
    RecordFrameStep(std::move(before), currentBefore);
    return true;
}

bool CCellscribeDoc::DeleteFrames(std::vector<int> selected) {
    selected = ValidFrames(std::move(selected));
    // A document always keeps one frame: deleting every frame is refused.
    if (selected.empty() || selected.size() >= pages_.size()) return false;
    const int remaining = FrameCount() - static_cast<int>(selected.size());
    // The deleted frames wait in the undo step, the caret of the one shown too.
    SyncCaretFromView();
    CFrameSteps::Order before = CFrameSteps::OrderOf(pages_);
    CAnsiPage* currentBefore = &CurrentPage();
    CFrameSteps::Pages removed;
    removed.reserve(selected.size());
    for (int i : selected)
        removed.push_back(std::move(pages_[i]));
    currentFrame_ = std::min(currentFrame_, remaining - 1);
    for (auto it = selected.rbegin(); it != selected.rend(); ++it)
        pages_.erase(pages_.begin() + *it);
    RecordFrameStep(std::move(before), currentBefore, std::move(removed));
    SwitchToFrame(currentFrame_, true, false);
    Notify([](IDocumentObserver& o) { o.OnFramesReloaded(); });
    SelectCurrentOnly();
    return true;
}

// --- undo across frames -----------------------------------------------------------

std::uint64_t CCellscribeDoc::StepBegun() {
    // A new cell edit: the frame steps undone before it cannot be redone.
    frameSteps_.DropRedo();
    return ++stampClock_;
}

void CCellscribeDoc::RecordFrameStep(CFrameSteps::Order before, CAnsiPage* currentBefore,
                                     CFrameSteps::Pages removed) {
    const std::uint64_t stamp = ++stampClock_;
    // Cells recorded from now on begin steps of their own, and what any
    // frame could redo is gone, as after any new edit.
    closedBefore_ = stamp;
    for (CAnsiPage* page : before)
        page->UndoLog().DropRedo();
    try {
        frameSteps_.Record(stamp, std::move(before), CFrameSteps::OrderOf(pages_), currentBefore,
                           &CurrentPage(), std::move(removed));
        // Deleted frames kept for undo count against the same bound as the
        // document's own; the oldest steps go first.
        const std::size_t perFrame =
            static_cast<std::size_t>(pageWidth_) * static_cast<std::size_t>(pageHeight_);
        // The orders they remember are bounded too: a few dozen steps of
        // the largest document, thousands of a usual one.
        frameSteps_.KeepAtMost(kMaxDocumentCells / std::max<std::size_t>(perFrame, 1),
                               kMaxFrameSteps * static_cast<std::size_t>(kMaxFrameCount));
        // A save made before the steps dropped can never be reached again.
        if (savedFrameStamp_ < frameSteps_.Base()) savedFrameStamp_ = kNeverSaved;
    } catch (const std::bad_alloc&) {
        // The change stands, only it cannot be taken back.
        ClearFrameSteps();
        savedFrameStamp_ = kNeverSaved;
    }
    NotifyStateChanged();
}

void CCellscribeDoc::ClearFrameSteps() {
    const bool wasSaved = frameSteps_.Position() == savedFrameStamp_;
    frameSteps_.Clear();
    savedFrameStamp_ = wasSaved ? frameSteps_.Position() : kNeverSaved;
}

bool CCellscribeDoc::CanUndo() const {
    return CurrentPage().UndoLog().CanUndo() || frameSteps_.CanUndo();
}

bool CCellscribeDoc::CanRedo() const {
    return CurrentPage().UndoLog().CanRedo() || frameSteps_.CanRedo();
}

CellRect CCellscribeDoc::Undo() {
    CUndoLog& log = CurrentPage().UndoLog();
    const CUndoStep* cells = log.CurrentStep();
    if (frameSteps_.CanUndo() && (!cells || frameSteps_.UndoStamp() > cells->stamp)) {
        SyncCaretFromView();
        ShowAfterFrameStep(frameSteps_.Undo(pages_));
        return {};
    }
    return log.Undo();
}

CellRect CCellscribeDoc::Redo() {
    CUndoLog& log = CurrentPage().UndoLog();
    const CUndoStep* cells = log.RedoStep();
    if (frameSteps_.CanRedo() && (!cells || frameSteps_.RedoStamp() < cells->stamp)) {
        SyncCaretFromView();
        ShowAfterFrameStep(frameSteps_.Redo(pages_));
        return {};
    }
    return log.Redo();
}

void CCellscribeDoc::ShowAfterFrameStep(CAnsiPage* page) {
    int index = 0;
    for (int i = 0; i < FrameCount(); ++i)
        if (pages_[i].get() == page) index = i;
    Notify([](IDocumentObserver& o) { o.OnFramesReloaded(); });
    // The caret comes from the page shown: it kept its own.
    SwitchToFrame(index, true, false);
    SelectCurrentOnly();
    NotifyStateChanged();
}

bool CCellscribeDoc::FramesHoldContent(const std::vector<int>& frames) const {
    const CAnsiPage::PackedAttr blank = CAnsiPage::Pack(CellAttr::Reset(defaultHighlight_));
    for (int f : frames) {
        if (f < 0 || f >= FrameCount()) continue;
        const CAnsiPage& page = *pages_[f];
        for (int y = 0; y < page.Height(); ++y) {
            const std::uint8_t* text = page.TextRow(y);
            const CAnsiPage::PackedAttr* attrs = page.AttrRow(y);
            for (int x = 0; x < page.Width(); ++x)
                if (text[x] != ' ' || attrs[x] != blank) return true;
        }
    }
    return false;
}

void CCellscribeDoc::ShowFrame(int index) {
    SwitchToFrame(index, false, true);
    SelectCurrentOnly();
}

bool CCellscribeDoc::FirstFrame() {
    if (!CanGoPrevious()) return false;
    SwitchToFrame(0, true, true);
    SelectCurrentOnly();
    return true;
}

bool CCellscribeDoc::PreviousFrame() {
    if (!CanGoPrevious()) return false;
    SwitchToFrame(currentFrame_ - 1, true, true);
    SelectCurrentOnly();
    return true;
}

bool CCellscribeDoc::NextFrame() {
    if (!CanGoNext()) return false;
    SwitchToFrame(currentFrame_ + 1, true, true);
    SelectCurrentOnly();
    return true;
}

bool CCellscribeDoc::LastFrame() {
    if (!CanGoNext()) return false;
    SwitchToFrame(FrameCount() - 1, true, true);
    SelectCurrentOnly();
    return true;
}

bool CCellscribeDoc::HistoryBack() {
    bool moved = false;
    while (historyPos_ > 0) {
        --historyPos_;
        int entry = frameHistory_[historyPos_];
        if (entry >= 0 && entry < FrameCount()) {
            SwitchToFrame(entry, false, true);
            moved = true;
            break;
        }
        // A frame deleted since the visit: the entry goes, the search goes on.
        frameHistory_.erase(frameHistory_.begin() + historyPos_);
    }
    if (frameHistory_.empty()) {
        frameHistory_.assign(1, currentFrame_);
        historyPos_ = 0;
    }
    if (moved) SelectCurrentOnly();
    return moved;
}

bool CCellscribeDoc::HistoryForward() {
    bool moved = false;
    while (historyPos_ < static_cast<int>(frameHistory_.size()) - 1) {
        int entry = frameHistory_[historyPos_ + 1];
        if (entry >= 0 && entry < FrameCount()) {
            ++historyPos_;
            SwitchToFrame(entry, false, true);
            moved = true;
            break;
        }
        frameHistory_.erase(frameHistory_.begin() + historyPos_ + 1);
    }
    if (moved) SelectCurrentOnly();
    return moved;
}

void CCellscribeDoc::SetTimings(const std::vector<int>& selected, int timing) {
    timing = ClampInt(timing, 0, kMaxTiming);
    bool changed = false;
    for (int i : selected) {
        if (i < 0 || i >= FrameCount() || pages_[i]->timing == timing) continue;
        pages_[i]->timing = timing;
        changed = true;
    }
    if (!changed) return;
    SetModifiedFlag(true);
    Notify([](IDocumentObserver& o) { o.OnTimingsChanged(); });
}

bool CCellscribeDoc::ApplyProperties(const std::string& newAuthor, const std::string& newKeywords,
                                     const std::string& newComment, int width, int height) {
    if (newAuthor != author) {
        author = newAuthor;
        SetModifiedFlag(true);
    }
    if (newKeywords != keywords) {
        keywords = newKeywords;
        SetModifiedFlag(true);
    }
    if (newComment != comment) {
        comment = newComment;
        SetModifiedFlag(true);
    }
    if (width != pageWidth_ || height != pageHeight_) return ResizeAll(width, height);
    return true;
}

void CCellscribeDoc::NotifyContentChanged() {
    SetModifiedFlag(true);
    Notify([](IDocumentObserver& o) { o.OnContentChanged(); });
}

bool CCellscribeDoc::IsModified() const {
    if (modified_ || frameSteps_.Position() != savedFrameStamp_) return true;
    for (const auto& page : pages_)
        if (page->IsModified()) return true;
    return false;
}

void CCellscribeDoc::NotifyStateChanged() {
    announcedModified_ = IsModified();
    Notify([](IDocumentObserver& o) { o.OnDocumentStateChanged(); });
}

void CCellscribeDoc::AnnounceModified() {
    const bool modified = IsModified();
    if (modified == announcedModified_) return;
    announcedModified_ = modified;
    Notify([](IDocumentObserver& o) { o.OnModifiedChanged(); });
}

void CCellscribeDoc::SetModifiedFlag(bool modified) {
    // Clearing the flag takes the frames as they stand for saved, too.
    if (!modified) savedFrameStamp_ = frameSteps_.Position();
    if (modified_ == modified) {
        AnnounceModified();
        return;
    }
    modified_ = modified;
    NotifyStateChanged();
}

std::string CCellscribeDoc::FileTitle() const {
    std::size_t slash = path_.find_last_of('/');
    return slash == std::string::npos ? path_ : path_.substr(slash + 1);
}

std::string CCellscribeDoc::SaveToBytes(const AnsiOutputOptions& output) const {
    return WriteDocumentFile(pages_, pageWidth_, pageHeight_, author, keywords, comment, output,
                             scene_);
}

bool CCellscribeDoc::Save(const std::string& path, const AnsiOutputOptions& output,
                          std::string* error) {
    return Save(path, FileKind::Document, output, error);
}

bool CCellscribeDoc::SaveToSink(const AnsiOutputOptions& output, const PieceSink& sink,
                                std::size_t pieceBytes) const {
    return WriteDocumentPieces(pages_, pageWidth_, pageHeight_, author, keywords, comment, output,
                               sink, pieceBytes, scene_);
}

bool CCellscribeDoc::Save(const std::string& path, FileKind kind, const AnsiOutputOptions& output,
                          std::string* error) {
    // Written as it is made, never held whole; the file is replaced only
    // once every piece is written.
    file::COutputFile out;
    if (!out.Open(path, error)) return false;
    std::size_t written = 0;
    const PieceSink sink = [&out, &written](std::string_view piece) {
        written += piece.size();
        return out.Write(piece);
    };
    switch (kind) {
    case FileKind::Document:
        SaveToSink(output, sink);
        break;
    case FileKind::AnsiText: {
        WritePageAnsiText(*this, currentFrame_, output, 0, sink); // single ESC, as others read it
        // Scene art keeps its SAUCE record after the text.
        const std::string tail = SauceTailFor(written);
        if (!tail.empty()) sink(tail);
        break;
    }
    case FileKind::Bin:
        sink(BinFileOfFrame(*this, currentFrame_));
        break;
    case FileKind::XBin:
        sink(XBinFileOfFrame(*this, currentFrame_));
        break;
    case FileKind::Utf8Ansi: {
        // For modern terminals, as export-page writes it: no SAUCE record,
        // which such a terminal would show as text.
        CUtf8Text utf8(CodePage(), sink);
        WritePageAnsiText(*this, currentFrame_, output, 0, utf8.Sink());
        utf8.Finish();
        break;
    }
    }
    if (!out.Commit(error)) return false;
    for (auto& page : pages_)
        page->MarkSaved(false);
    savedFrameStamp_ = frameSteps_.Position();
    path_ = path;
    modified_ = true; // so the change below is announced once
    SetModifiedFlag(HoldsOneFrame(kind) && FrameCount() > 1);
    return true;
}

void CCellscribeDoc::SettleSaveKind(FileKind kind) {
    saveKind_ = kind;
    saveKindSettled_ = true;
}

bool CCellscribeDoc::Open(const std::string& path, const DocumentOptions& options,
                          std::string* error, file::FileFailure* failure) {
    file::CReadBuffer bytes;
    if (failure) *failure = file::FileFailure();
    if (file::ReadRegularFile(path, textfile::kMaxTextFileBytes, bytes, error, failure) !=
        file::ReadStatus::Ok) {
        openTruncated_ = false;
        openReport_ = OpenReport();
        openProblem_ = OpenProblem();
        return false;
    }
    // A .bin file holds character and attribute pairs, which nothing in it announces.
    DocumentOptions byName = options;
    const std::size_t dot = path.find_last_of('.');
    if (dot != std::string::npos && path.find('/', dot) == std::string::npos) {
        std::string ext = path.substr(dot + 1);
        for (char& c : ext)
            c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        byName.binaryText = byName.binaryText || ext == "bin";
    }
    if (!OpenFromBytes(bytes.View(), byName, error)) return false;
    path_ = path;
    NotifyStateChanged();
    return true;
}

bool CCellscribeDoc::OpenAnsiText(std::string_view bytes, const DocumentOptions& options) {
    const TextBounds raw = FindTextBounds(bytes, kMaxPageHeight);
    // Plain bytes are read where they lie; only UTF-16 and UTF-8 need a
    // converted copy.
    textfile::DecodeReport decoded;
    decoded.kind = textfile::DetectTextKind(bytes, options.detectUtf8, raw.firstZero);
    std::string converted;
    std::string_view text;
    std::size_t rowsEnd = raw.rowsEnd;
    if (decoded.kind == textfile::TextKind::Bytes) {
        text = bytes.substr(0, raw.firstZero);
    } else {
        converted = textfile::DecodeTextAs(bytes, decoded.kind, raw.firstZero, &decoded.replaced);
        text = converted;
        rowsEnd = AnsiRowsEnd(text, kMaxPageHeight);
    }
    openReport_.readAsUtf8 = decoded.kind == textfile::TextKind::Utf8;
    // UTF-16 holds zero bytes of its own; in the byte forms the text ends at
    // the first one.
    if (decoded.kind == textfile::TextKind::Bytes || decoded.kind == textfile::TextKind::Utf8)
        if (raw.firstZero != std::string_view::npos)
            openReport_.bytesAfterZero = bytes.size() - raw.firstZero;
    openReport_.replacedCharacters = decoded.replaced;
    // Lines past the tallest page are never kept, so they are neither
    // measured, read nor counted: the text is cut after the last one kept.
    const std::string_view kept = text.substr(0, rowsEnd);
    const bool goesOn = rowsEnd != std::string_view::npos && rowsEnd + 1 < text.size();
    AnsiLineMarks marks;
    const AnsiExtent extent = MeasureAnsiPage(kept, marks);
    int width = options.pageWidth;
    int height = options.pageHeight;
    if (options.autoSizeNotCe3Doc) {
        // Empty text measures no lines; the page keeps the option size then.
        if (extent.rows > 0 && extent.columns > 0) {
            width = extent.columns;
            height = extent.rows;
        }
    }
    CreatePages(1, width, height, options.defaultHighlight);
    ReadAnsiPage(CurrentPage(), kept, marks, defaultHighlight_);
    if (goesOn) {
        // The lines past the tallest page are counted by their line ends
        // alone: the report says exactly how many rows were dropped.
        const std::size_t past = CountLines(text.substr(rowsEnd + 1));
        openReport_.droppedRows = static_cast<int>(
            std::min<std::size_t>(past + (kMaxPageHeight - pageHeight_), INT_MAX));
    } else {
        // A final line end starts no line of content.
        const bool emptyLastLine =
            kept.size() == text.size() && !text.empty() && text.back() == '\n';
        openReport_.droppedRows = std::max(0, extent.rows - (emptyLastLine ? 1 : 0) - pageHeight_);
    }
    openReport_.droppedColumns = extent.rows > 0 ? std::max(0, extent.columns - pageWidth_) : 0;
    return true;
}

bool CCellscribeDoc::OpenRecovered(std::string_view bytes, const std::string& originalPath,
                                   FileKind saveKind, bool saveKindSettled,
                                   const DocumentOptions& options, std::string* error) {
    if (!OpenFromBytes(bytes, options, error)) return false;
    path_ = originalPath;
    saveKind_ = saveKind;
    saveKindSettled_ = saveKindSettled;
    modified_ = false; // so the change below is announced once
    SetModifiedFlag(true);
    return true;
}

bool CCellscribeDoc::OpenFromBytes(std::string_view bytes, const DocumentOptions& options,
                                   std::string* error) {
    openTruncated_ = false;
    openReport_ = OpenReport();
    openProblem_ = OpenProblem();
    const int oldWidth = pageWidth_, oldHeight = pageHeight_;
    DocumentOptions defaults = options;
    defaults.pageWidth = ClampInt(options.pageWidth, 1, kMaxPageWidth);
    defaults.pageHeight = ClampInt(options.pageHeight, 1, kMaxPageHeight);

    DocumentHeader header;
    std::size_t bodyStart = 0;
    HeaderStatus status =
        ReadDocumentHeader(bytes, defaults, header, bodyStart, error, &openProblem_);
    if (status == HeaderStatus::Failed) return false; // the document is left as it was
    if (status == HeaderStatus::Ok) {
        // Pages are built only for lines the file really holds: a short body
        // under a header that declares thousands of rows fails here, small.
        const std::size_t needed = static_cast<std::size_t>(header.pageCount) *
                                   static_cast<std::size_t>(header.pageHeight);
        const std::size_t lines = CountBodyLines(bytes, bodyStart, needed);
        if (lines < needed) {
            openTruncated_ = true;
            openProblem_ = {OpenProblem::Kind::EndsInsideFrame,
                            {std::to_string(lines / header.pageHeight + 1),
                             std::to_string(header.pageCount)}};
            if (error) *error = OpenProblemText(openProblem_);
            return false;
        }
    }

    bool ok = true;
    // The properties change only once the new pages exist: when they
    // cannot be made, the open document stays as it was.
    bool sceneFailed = false;
    if (status == HeaderStatus::NotADocument &&
        OpenSceneText(bytes, defaults, error, &sceneFailed)) {
        modified_ = false;
        saveKind_ = FileKind::AnsiText;
        saveKindSettled_ = false;
    } else if (sceneFailed) {
        return false; // the document is left as it was
    } else if (status == HeaderStatus::NotADocument) {
        scene_ = SceneInfo();
        if (codepage::IsKnown(defaults.codePage)) scene_.codePage = defaults.codePage;
        OpenAnsiText(bytes, defaults);
        modified_ = false;
        saveKind_ = FileKind::AnsiText;
        saveKindSettled_ = false;
        author.clear();
        keywords.clear();
        comment.clear();
    } else {
        scene_ = header.scene;
        CreatePages(header.pageCount, header.pageWidth, header.pageHeight,
                    options.defaultHighlight);
        modified_ = false;
        saveKind_ = FileKind::Document;
        saveKindSettled_ = true;
        author = header.author;
        keywords = header.keywords;
        comment = header.comment;
        for (int i = 0; i < FrameCount(); ++i)
            pages_[i]->timing = HeaderTiming(header, i);
        ok = ReadDocumentFrames(bytes, bodyStart, pageHeight_, defaultHighlight_, pages_) ==
             FrameCount();
        // A document's lines end at their first zero byte.
        openReport_.bytesAfterZero = BytesCutAtZeros(bytes);
        PointAtCurrentPage();
    }
    if (oldWidth != pageWidth_ || oldHeight != pageHeight_)
        Notify([](IDocumentObserver& o) { o.OnPageSizeChanged(); });
    NotifyStateChanged();
    return ok;
}
