// The editor's document: the frames of an animation, their common page size,
// the document properties and the current frame with its browsing history.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "document/FileKind.h"
#include "document/FrameSteps.h"
#include "document/OpenProblem.h"
#include "document/SceneInfo.h"
#include "file/FileReason.h"
#include "page/AnsiOptions.h"
#include "page/AnsiPage.h"
#include "page/CellRect.h"
#include "page/PieceSink.h"
#include "page/UndoLog.h"

// What the Qt side (view, animation bar, frame) hears from the document.
// Every method has an empty default so a listener takes only what it needs.
class IDocumentObserver {
  public:
    virtual ~IDocumentObserver() = default;
    // The current frame changed or was re-pointed: the view takes the page's
    // caret (already set through the caret host) and repaints.
    virtual void OnFrameShown(int /*index*/) {}
    // The page size changed: the view updates its scroll extent.
    virtual void OnPageSizeChanged() {}
    // Frames were added, removed or reordered: the animation bar reloads.
    virtual void OnFramesReloaded() {}
    // Navigation: the animation bar selects this frame alone and repaints.
    virtual void OnSelectOnly(int /*index*/) {}
    // The animation bar scrolls the frame into view.
    virtual void OnEnsureVisible(int /*index*/) {}
    // Frame timings changed: the animation bar repaints.
    virtual void OnTimingsChanged() {}
    // The modified flag or the path changed (title bar).
    virtual void OnDocumentStateChanged() {}
    // Cells of frames changed outside the view's own editing (replace over
    // pages, copy from a neighbour): the view and the thumbnails repaint.
    virtual void OnContentChanged() {}
    // Cells of one frame changed (typing, undo, redo, tools, scripts): only
    // that rectangle needs repainting.
    virtual void OnCellsChanged(int /*frame*/, const CellRect& /*cells*/) {}
    // An edit or its undo turned IsModified() on or off (the title's mark).
    virtual void OnModifiedChanged() {}
};

// Option values the document reads when it creates or opens pages.
struct DocumentOptions {
    int pageWidth = 80;            // PageWidth
    int pageHeight = 24;           // PageHeight
    bool autoSizeNotCe3Doc = true; // AutoSizeNotCe3Doc
    int defaultHighlight = 0;      // DefaultHighlight
    bool detectUtf8 = true;        // DetectUtf8
    // The code page of a new document, or of a text that is opened: 0 lets
    // the file decide (SAUCE names CP437, else the board's GBK).
    int codePage = 0;
    // A file to read as BIN (character and attribute pairs), as its name says.
    bool binaryText = false;
};

// What the last open found beyond success or failure, for the caller to tell
// the user: content that did not fit the page, and a text read as UTF-8.
struct OpenReport {
    int droppedRows = 0; // lines beyond the page's last row
    int droppedColumns = 0; // cells of the widest line beyond the last column
    bool readAsUtf8 = false;
    std::size_t replacedCharacters = 0; // UTF-8 characters GBK lacks, now '?'
    // A text ends at its first zero byte, a document's line at its first:
    // the bytes from there on, not read.
    std::size_t bytesAfterZero = 0;
};

class CCellscribeDoc : private IUndoOrder {
  public:
    static constexpr int kMaxPageWidth = 512;
    static constexpr int kMaxPageHeight = 65535;
    static constexpr int kMaxInsertCount = 512;
    static constexpr int kMaxTiming = 50;
    // Not a limit of the format: the most frames a document may have, so a
    // corrupt header cannot make the reader create millions of pages.
    static constexpr int kMaxFrameCount = 65535;
    // The most cells all frames together may hold (3 bytes each in memory,
    // about 400 MB). Opening, resizing and inserting refuse to go beyond.
    static constexpr std::size_t kMaxDocumentCells = std::size_t(1) << 27;
    // Frame steps remember at most this many frame orders of the most
    // frames a document may have (about 32 MB).
    static constexpr std::size_t kMaxFrameSteps = 64;

    CCellscribeDoc();
    ~CCellscribeDoc() override;

    void AddObserver(IDocumentObserver* observer);
    void RemoveObserver(IDocumentObserver* observer);
    // The view's caret; also handed to every page's undo log.
    void SetCaretHost(ICaretHost* host);

    // --- frames -----------------------------------------------------------
    int FrameCount() const { return static_cast<int>(pages_.size()); }
    int CurrentFrame() const { return currentFrame_; }
    CAnsiPage& CurrentPage() { return *pages_[currentFrame_]; }
    const CAnsiPage& CurrentPage() const { return *pages_[currentFrame_]; }
    CAnsiPage& Page(int index) { return *pages_.at(index); }
    const CAnsiPage& Page(int index) const { return *pages_.at(index); }
    int PageWidth() const { return pageWidth_; }
    int PageHeight() const { return pageHeight_; }
    bool IsLeadCell(int column, int row) const { return CurrentPage().IsLeadCell(column, row); }

    const std::vector<int>& FrameHistory() const { return frameHistory_; }
    int HistoryPos() const { return historyPos_; }

    // Empty new document of the option size with one frame.
    void NewDocument(const DocumentOptions& options);
    void SwitchToFrame(int index, bool addToHistory, bool syncCaret);
    // False (nothing changes) when the frames would exceed kMaxDocumentCells.
    // The size is clamped into 1..kMaxPageWidth x 1..kMaxPageHeight.
    bool ResizeAll(int width, int height);
    // True when `frames` frames of width x height stay within the cell bound.
    static bool FitsMemoryBound(std::size_t frames, int width, int height);

    // Animation menu commands; each returns false (and changes nothing) when
    // its enabling rule says no.
    bool InsertFrames(int count, bool after, bool copyContent);
    bool DuplicateFrame();
    bool CopyFromPreviousFrame();
    bool CopyFromNextFrame();
    // Deletes the given frames (animation bar selection); always keeps one frame.
    bool DeleteFrames(std::vector<int> selected);
    // Drag and drop in the animation bar: the selected frames, in ascending
    // order, move as one block to insertion index `mark` (0..FrameCount) of the
    // order before the move. Returns the new index of the block's first frame,
    // or -1 when nothing was moved. The current frame keeps its index and the
    // view is re-pointed at the page now standing there.
    int MoveFrames(std::vector<int> selected, int mark);
    // The same with copies: the block is inserted at `mark` and becomes the
    // current frame. False (nothing changes) when the copies would exceed the bounds.
    bool CopyFrames(std::vector<int> selected, int mark);
    // Shows a frame without a history step and selects it alone in the bar
    // (the preview and its return).
    void ShowFrame(int index);
    bool FirstFrame();
    bool PreviousFrame();
    bool NextFrame();
    bool LastFrame();
    bool HistoryBack();
    bool HistoryForward();
    bool CanDeleteFrames() const { return FrameCount() > 1; }
    bool CanGoPrevious() const { return currentFrame_ > 0; }
    bool CanGoNext() const { return currentFrame_ < FrameCount() - 1; }
    bool CanHistoryBack() const { return historyPos_ > 0; }
    bool CanHistoryForward() const {
        return historyPos_ < static_cast<int>(frameHistory_.size()) - 1;
    }
    // Frame properties: timing (0..50) for every selected frame.
    void SetTimings(const std::vector<int>& selected, int timing);
    // True when any of the given frames holds a cell other than a blank of
    // a new frame (a space in the default colours).
    bool FramesHoldContent(const std::vector<int>& frames) const;

    // --- undo ---------------------------------------------------------------
    // Inserting, deleting and moving frames are steps of the document, in
    // one order with the cell edits of the frame shown: Undo takes back
    // whichever of the two came last, Redo the older of the two next ones.
    // A new frame step drops what every frame could redo; a new cell edit
    // drops the frame steps that could be redone.
    bool CanUndo() const;
    bool CanRedo() const;
    // The cells of the current frame that changed; empty after a frame step,
    // which tells the observers itself (the bar reloads, the view shows the
    // frame that was current then).
    CellRect Undo();
    CellRect Redo();
    const CFrameSteps& FrameSteps() const { return frameSteps_; }

    // --- properties ---------------------------------------------------------
    std::string author, keywords, comment; // bytes of the document's code page
    // The code page, iCE colours, SAUCE record, palette and font of scene art.
    const SceneInfo& Scene() const { return scene_; }
    int CodePage() const { return scene_.codePage; }
    // SAUCE's title, group and date, as the document keeps them (empty without a record).
    std::string SauceTitle() const;
    // Takes over title, group and date into the SAUCE record (made when missing),
    // marking it edited so that the next ANSI save writes it anew.
    void SetSauceFields(const std::string& title, const std::string& group, const std::string& date);
    void SetSaveWithoutSauce(bool without) { scene_.saveWithoutSauce = without; }
    // Takes every frame into `codePage`, each character keeping its cells;
    // what the code page lacks becomes "?" and is counted in `replaced`. The
    // undo logs start over. False for a code page that is not known.
    bool ChangeCodePage(int codePage, std::size_t* replaced = nullptr);
    // The SAUCE bytes an ANSI save of `contentLength` bytes appends, or "" for none.
    std::string SauceTailFor(std::size_t contentLength) const;
    // Document properties dialog: takes over what differs, resizes when needed.
    // False when the new size was refused (the properties are taken over all the same).
    bool ApplyProperties(const std::string& newAuthor, const std::string& newKeywords,
                         const std::string& newComment, int width, int height);
    // Replace and other edits made outside the undo log: marks the document
    // modified and tells the observers to repaint.
    void NotifyContentChanged();
    // Cells of `frame` changed inside the undo log's reach: observers repaint them.
    void NotifyCellsChanged(int frame, const CellRect& cells);
    int DefaultHighlight() const { return defaultHighlight_; }

    // --- modified flag, path, title ----------------------------------------
    // The flag, a frame order other than the one saved, or a modified page.
    bool IsModified() const;
    // False also takes the frame order as it stands for the saved one.
    void SetModifiedFlag(bool modified = true);
    // Tells the observers when IsModified() differs from what they last
    // heard; called after every edit of a page's cells and undo log.
    void AnnounceModified();
    const std::string& Path() const { return path_; }
    // The file name without its folder, or "" for an untitled document.
    std::string FileTitle() const;

    // --- files --------------------------------------------------------------
    // Writes the document format atomically. On failure the old file stays
    // whole, the document stays modified and `error` says why.
    bool Save(const std::string& path, const AnsiOutputOptions& output, std::string* error);
    // The same in the form `kind`. ANSI text, BIN, XBIN and UTF-8 ANSI hold
    // only the current frame, so a document of several frames stays modified
    // after them: the other frames are in no file yet.
    bool Save(const std::string& path, FileKind kind, const AnsiOutputOptions& output,
              std::string* error);
    // The form plain Save writes. A file that was not a document opens as
    // ANSI text with the kind not yet settled: the user is asked once, and
    // the answer (or a type chosen in Save As) holds until the next open.
    FileKind SaveKind() const { return saveKind_; }
    bool SaveKindSettled() const { return saveKindSettled_; }
    void SettleSaveKind(FileKind kind);
    // Opens a document file, or any other file as ANSI text into one frame.
    // `error` gets the reason alone ("it is a FIFO"); the caller names the file.
    // `failure` (when given) says as data why the file itself could not be
    // read; it stays Kind::None when the bytes were read but are no document.
    bool Open(const std::string& path, const DocumentOptions& options, std::string* error,
              file::FileFailure* failure = nullptr);
    // The same from bytes already in memory (the path stays as it was).
    bool OpenFromBytes(std::string_view bytes, const DocumentOptions& options, std::string* error);
    // A recovery copy's document: read from `bytes`, then standing for the
    // file at `originalPath` (empty: untitled) with the save form it had, and
    // modified, since none of it is in that file yet.
    bool OpenRecovered(std::string_view bytes, const std::string& originalPath, FileKind saveKind,
                       bool saveKindSettled, const DocumentOptions& options, std::string* error);
    // The document file's bytes as Save writes them.
    std::string SaveToBytes(const AnsiOutputOptions& output) const;
    // The same bytes handed to `sink` in pieces of `pieceBytes`; false when
    // the sink refused one.
    bool SaveToSink(const AnsiOutputOptions& output, const PieceSink& sink,
                    std::size_t pieceBytes = kOutputPieceBytes) const;
    // After a failed open: the file ended inside the frames. The document is
    // left as it was: nothing is built for frames the file does not hold.
    bool OpenWasTruncated() const { return openTruncated_; }
    const OpenReport& LastOpenReport() const { return openReport_; }
    // Why the last open refused bytes it had read (Kind::None otherwise).
    const OpenProblem& LastOpenProblem() const { return openProblem_; }

  private:
    // IUndoOrder, for every page's log.
    std::uint64_t StepBegun() override;
    std::uint64_t ClosedBefore() const override { return closedBefore_; }
    // Hands a page of this document the caret host and the undo order.
    void Adopt(CAnsiPage& page);
    // Records the frame order change just made, from `before` and the page
    // that was current then; `removed` are the pages that left.
    void RecordFrameStep(CFrameSteps::Order before, CAnsiPage* currentBefore,
                         CFrameSteps::Pages removed = {});
    // Shows `page` (after a frame undo or redo) and tells the observers.
    void ShowAfterFrameStep(CAnsiPage* page);
    // The frames kept for undo no longer fit (resize, code page).
    void ClearFrameSteps();
    void CreatePages(int frameCount, int width, int height, int defaultHighlight);
    void PointAtCurrentPage();
    void SetPageSize(int width, int height);
    void SelectCurrentOnly();
    std::unique_ptr<CAnsiPage> NewPage();
    std::vector<int> ValidFrames(std::vector<int> selected) const;
    void SyncCaretFromView();
    bool OpenAnsiText(std::string_view bytes, const DocumentOptions& options);
    // Scene files: SAUCE-marked ANSI (CP437 unless the record names another
    // code page), BIN and XBIN. False when `bytes` are none of them and the
    // board's reader should take them.
    bool OpenSceneText(std::string_view bytes, const DocumentOptions& options, std::string* error,
                       bool* failed);
    void ApplyScenePages();
    // The palette the pages point at; it lives in scene_.
    const std::uint32_t* ScenePalette() const { return const_cast<SceneInfo&>(scene_).PagePalette(); }
    template <typename F> void Notify(F f);
    // OnDocumentStateChanged, which also shows the modified mark as it is now.
    void NotifyStateChanged();

    std::vector<std::unique_ptr<CAnsiPage>> pages_;
    std::vector<IDocumentObserver*> observers_;
    ICaretHost* caretHost_ = nullptr;
    int currentFrame_ = 0;
    std::vector<int> frameHistory_;
    int historyPos_ = 0;
    int pageWidth_ = 80;
    int pageHeight_ = 24;
    int defaultHighlight_ = 0;
    bool modified_ = false;
    CFrameSteps frameSteps_;
    std::uint64_t stampClock_ = 0;
    std::uint64_t closedBefore_ = 0;
    // The frame step in effect at the last save (0: none).
    static constexpr std::uint64_t kNeverSaved = ~std::uint64_t(0);
    std::uint64_t savedFrameStamp_ = 0;
    bool announcedModified_ = false; // IsModified() as observers last heard it
    std::string path_;
    bool openTruncated_ = false;
    OpenReport openReport_;
    OpenProblem openProblem_;
    FileKind saveKind_ = FileKind::Document;
    bool saveKindSettled_ = true;
    SceneInfo scene_;
};
