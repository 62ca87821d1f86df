// The editing view: shows the document's current frame as a grid of cells,
// turns keys, the mouse and input-method text into calls on the editing
// session, and repaints what the session and the document report changed.
#pragma once

#include <functional>
#include <memory>

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QImage>
#include <QString>

#include "document/CellscribeDoc.h"
#include "command/ShortcutKey.h"
#include "input/CanvasLayout.h"
#include "page/CellRect.h"
#include "render/CanvasPainter.h"
#include "render/CanvasStyle.h"
#include "session/EditSession.h"
#include "session/SelectionCommands.h"
#include "settings/AppOptions.h"

class COptionsModel;
class CCommandRegistry;
class CBackgroundPicture;
class CEditMenuCommands;
class CPagePrinter;
class CPointerTool;
class CSeamlessSize;
class CViewClipboard;

class CCellscribeView : public QAbstractScrollArea,
                        public IEditSessionObserver,
                        public IDocumentObserver {
    Q_OBJECT
  public:
    static constexpr int kPointerTool = CEditSession::kPointerTool;
    static constexpr int kBlinkMs = 800;

    // A view of `session`, which outlives it.
    CCellscribeView(CEditSession& session, COptionsModel& options, QWidget* parent = nullptr);
    // A view with a session of its own over `doc` (tests, benchmarks).
    CCellscribeView(CCellscribeDoc& doc, COptionsModel& options, QWidget* parent = nullptr);
    ~CCellscribeView() override;

    CEditSession& Session() { return session_; }
    const CEditSession& Session() const { return session_; }

    // The view's commands: undo/redo, repeat last character, layers, the
    // font choice, seamless view, print and print preview.
    void RegisterCommands(CCommandRegistry& table);
    // "clipboard.tmp"'s folder (the application names the program's
    // writable one), the system clipboard and the selection commands over them.
    CViewClipboard& Clipboard() { return *clipboard_; }
    // The Edit menu's commands (registered with the view's own), the flip tables.
    CEditMenuCommands& EditCommands() { return *editCommands_; }

    // Keys that are a command's shortcut never become typing, also while
    // their command is disabled (an enabled one never reaches the view).
    void SetShortcutFilter(std::function<bool(const ShortcutKey&)> isShortcut) {
        isShortcut_ = std::move(isShortcut);
    }

    // --- layout -------------------------------------------------------------
    // Cell size for the canvas mode; (0, 0) reads the client size itself.
    void RecalcLayout(int clientWidth = 0, int clientHeight = 0, bool force = true);
    int CellWidth() const { return cellWidth_; }
    int CellHeight() const { return 2 * cellWidth_; }

    // --- zoom: whole pixels of cell width over the canvas mode's own size --------
    // This window's steps; a new window starts with the last ones used ("Zoom").
    int Zoom() const { return zoom_; }
    // Keeps the page point under `anchor` (viewport pixels) in place; without
    // one, the caret stays in view.
    void SetZoom(int steps, const QPoint* anchor = nullptr);
    void ZoomIn() { SetZoom(zoom_ + 1); }
    void ZoomOut() { SetZoom(zoom_ - 1); }
    void ZoomReset() { SetZoom(0); }

    // --- painting -----------------------------------------------------------
    // Repaints an inclusive cell rectangle, one cell wider on each side so
    // both halves of a character at an edge are redrawn.
    void InvalidateCells(int left, int top, int right, int bottom);
    void InvalidateCells(const CellRect& r) { InvalidateCells(r.left, r.top, r.right, r.bottom); }
    // What the screen shows of the page pixels `pageRect`, painted the way a
    // paint event would (no caret).
    QImage RenderPagePixels(const QRect& pageRect);
    bool BlinkPhase() const { return blinkPhase_; }
    // Whether the blink timer runs (only while a blinking cell is in view).
    bool BlinkTimerActive() const { return blinkTimer_.isActive(); }
    // Onion skin (off at start, not stored): the previous frame faintly in the
    // empty cells, and with `next` the following frame too.
    void SetOnionSkin(bool on, bool next);
    bool OnionSkin() const { return onionSkin_; }
    bool OnionNext() const { return onionNext_; }
    void SetBlinkPhase(bool phase);
    // The picture layer's picture (chosen by command 31025).
    CBackgroundPicture& BackgroundPicture() { return *picture_; }
    // The font table by `font` value (language strings 1044-1047).
    void SetFontTable(const std::array<QString, 5>& faces);

    // --- caret and typing (the caret, the attribute, the tool and the
    // selection are the session's: callers ask it) -------------------------------
    // Window pixels of the caret cell.
    QRect CaretRect() const;
    void ScrollToCaret();
    // Feeds bytes of the document's code page into the typing path, as character messages
    // would, and restarts the blink phase the way a typed key does.
    void TypeBytes(const std::string& bytes);

    // --- the selection on screen ------------------------------------------------
    // The selection's cells (the caret's without one) in screen pixels, within the view.
    QRect SelectionOnScreen() const;
    // Pane 802 while a selection is dragged ("%dx%d"), empty otherwise.
    void SetDragSizeText(const QString& text);

    // --- status panes 801-803 and the cell pane ---------------------------------------
    // The cell pane (pane::Cell) is made when asked, so it follows edits too.
    QString PaneText(int id) const;
    // The cell the cell pane tells about: the last under the mouse, or the caret's.
    QPoint StatusCell() const { return statusCell_; }

    // --- wheel routing ----------------------------------------------------------------
    // The animation bar's frame list and the character box's grid, when they exist.
    void SetWheelTargets(QAbstractScrollArea* frameList, QWidget* characterGrid);

    // --- commands -------------------------------------------------------------------------
    void Undo();
    void Redo();
    void RepeatLastCharacter();
    void ToggleLayer(int bit);
    void TogglePictureLayer();
    void SetFont(int font);
    // Print and print preview of the current page.
    CPagePrinter& Printer() { return *printer_; }

    // IEditSessionObserver
    void OnSessionChanged(unsigned changes, int oldCaretX, int oldCaretY) override;

    // IDocumentObserver
    void OnFrameShown(int index) override;
    void OnPageSizeChanged() override;
    void OnCellsChanged(int frame, const CellRect& cells) override;
    void OnContentChanged() override;

  signals:
    // A status pane's text changed (801 mouse cell, 802 drag size, 803 insert).
    void paneTextChanged(int id, const QString& text);
    // The current frame was repainted: the animation bar refreshes its thumbnail.
    void frameRepainted(int frameIndex);
    // Typing colours or font changed (Ctrl+digits, font commands): the colour box follows.
    void currentAttrChanged();
    void currentToolChanged(int tool);
    // A command that belongs to the frame (31011: show or hide the character box).
    void commandRequested(int id);
    // A key pressed with the Windows key held: it belongs to the character box.
    void characterBoxKey(int key, Qt::KeyboardModifiers modifiers);
    // The pointer's right button came up: the Edit menu pops up there.
    void editMenuRequested(const QPoint& globalPos);
    // A message for the user (a picture that cannot be opened).
    void errorMessage(const QString& text);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    // The tool modifiers of a mouse event: keys, the button, the cell half.
    unsigned PointerModifiers(const QMouseEvent* event) const;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    bool focusNextPrevChild(bool next) override;

  private:
    CAnsiPage& Page() { return doc_.CurrentPage(); }
    CanvasStyle Style() const;
    void UpdateScrollSizes();
    CanvasLayoutInput LayoutInput(int clientWidth, int clientHeight) const;
    QPoint ScrollOffset() const;
    QRect CellPixels(int column, int row) const; // window pixels
    void ShowCaretMoved(int oldX, int oldY);
    void ShowSelectionChanged();
    void OnOptionsChanged(const std::vector<std::string>& keys);
    // The cell under a point of the viewport; false without a cell size.
    bool CellAt(const QPoint& point, int* column, int* row) const;
    bool InPage(int column, int row) const;
    void ShowToolCursor(ToolCursor cursor);
    void SetPane(int id, const QString& text);
    // The blink timer restarted when a blinking cell is in view, else stopped.
    void RestartBlinkTimer();
    // Started when a blinking cell came into view, stopped when none is left;
    // a running timer keeps its beat.
    void UpdateBlinkTimer();
    void StopBlinkTimer();
    // The page cells the viewport shows (some may lie past the page).
    CellRect VisibleCells() const;
    QRect CellsPixels(const CellRect& cells) const; // window pixels
    QRect BlinkRunPixels(const CellRect& run) const;
    void ApplyFontToSelection();
    CPointerTool* Pointer() const;
    // After each pointer event: repaints where the floating block was and is,
    // and shows the size of a rectangle being marked in pane 802.
    void ShowPointerState();
    void PaintFloatingBlock(QPainter& painter);
    // Mirror drawing's axes as dashed guide lines.
    void PaintMirrorAxes(QPainter& painter);

    std::unique_ptr<CEditSession> ownSession_;
    CEditSession& session_;
    CCellscribeDoc& doc_;
    COptionsModel& options_;
    int optionsListener_ = 0;
    std::function<bool(const ShortcutKey&)> isShortcut_;
    CCanvasPainter painter_;
    int cellWidth_ = 0;
    int zoom_ = 0;
    bool blinkPhase_ = false;
    bool onionSkin_ = false;
    bool onionNext_ = false;
    QBasicTimer blinkTimer_; // timer 1: blinking cells
    QBasicTimer caretTimer_; // the caret's own flashing
    bool caretOn_ = false;
    bool caretShown_ = false;
    std::unique_ptr<CBackgroundPicture> picture_;
    std::unique_ptr<CPagePrinter> printer_;
    std::array<QString, 5> fontTable_;
    QColor workspace_;
    CellRect shownSelection_; // the selection as last painted
    QString panes_[3];        // 801, 802, 803
    QPoint statusCell_;       // the cell of the cell pane, from 0
    QAbstractScrollArea* wheelFrameList_ = nullptr;
    QWidget* wheelCharacterGrid_ = nullptr;
    bool routingWheel_ = false;
    std::unique_ptr<CViewClipboard> clipboard_;
    std::unique_ptr<CEditMenuCommands> editCommands_;
    QImage floatingImage_;      // what the lifted block looked like
    QRect shownFloating_;       // page pixels of the floating block as last painted
    bool tracking_ = false;     // a left press inside the page began a stroke or a drag
    bool contextArmed_ = false; // the pointer's right press waits for its release
    unsigned shownMirrorAxes_ = 0;
    bool secondButton_ = false; // the stroke being tracked is the right button's
    std::unique_ptr<CSeamlessSize> seamless_;
};
