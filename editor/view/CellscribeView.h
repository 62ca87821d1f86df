// The editing view: shows the document's current frame as a grid of cells,
// owns the caret and turns keys and input-method text into typing.
#pragma once

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QImage>
#include <QString>

#include "document/CellscribeDoc.h"
#include "input/CellRect.h"
#include "input/TextInput.h"
#include "view/CanvasPainter.h"
#include "view/CanvasStyle.h"

class CAppOptions;
class CCommandTable;
class QPrinter;

class CCellscribeView : public QAbstractScrollArea, public ICaretHost, public IDocumentObserver {
    Q_OBJECT
  public:
    static constexpr int kPointerTool = 32000;
    static constexpr int kBlinkMs = 800;

    // Registers itself with the document as its caret host and observer.
    CCellscribeView(CCellscribeDoc& doc, CAppOptions& options, QWidget* parent = nullptr);
    ~CCellscribeView() override;

    // The view's commands: undo/redo, repeat last character, layers, the
    // font choice, seamless view, print and print preview.
    void RegisterCommands(CCommandTable& table);

    // --- layout -------------------------------------------------------------
    // Cell size for the canvas mode; (0, 0) reads the client size itself.
    void RecalcLayout(int clientWidth = 0, int clientHeight = 0, bool force = true);
    int CellWidth() const { return cellWidth_; }
    int CellHeight() const { return 2 * cellWidth_; }

    // --- painting -----------------------------------------------------------
    // Repaints an inclusive cell rectangle, one cell wider on each side so
    // both halves of a character at an edge are redrawn.
    void InvalidateCells(int left, int top, int right, int bottom);
    void InvalidateCells(const CellRect& r) { InvalidateCells(r.left, r.top, r.right, r.bottom); }
    // What the screen shows of the page pixels `pageRect`, painted the way a
    // paint event would (no caret).
    QImage RenderPagePixels(const QRect& pageRect);
    bool BlinkPhase() const { return blinkPhase_; }
    void SetBlinkPhase(bool phase);
    bool LoadBackgroundPicture(const QString& path);
    bool HasBackgroundPicture() const { return !picture_.isNull(); }
    // The font table by `font` value (language strings 1044-1047).
    void SetFontTable(const std::array<QString, 5>& faces);

    // --- caret and typing (ICaretHost) ----------------------------------------
    int CaretX() const override { return input_.state.caretX; }
    int CaretY() const override { return input_.state.caretY; }
    void SetCaretPosition(int x, int y) override;
    void UpdateCaret() override;
    void ScrollToCaret();
    // Feeds CP936 bytes into the typing path, as character messages would.
    void TypeBytes(const std::string& bytes);
    CTextInput& Input() { return input_; }
    const CellAttr& CurrentAttr() const { return input_.state.currentAttr; }
    void SetCurrentAttr(const CellAttr& attr);
    bool InsertMode() const { return input_.state.insertMode; }

    // --- state the selection and tool code shares -------------------------------
    int CurrentTool() const { return currentTool_; }
    void SetCurrentTool(int tool);
    bool HasSelection() const { return hasSelection_; }
    const CellRect& Selection() const { return selection_; }
    void SetSelection(const CellRect& cells);
    void ClearSelection();
    // Pane 802 while a selection is dragged ("%dx%d"), empty otherwise.
    void SetDragSizeText(const QString& text);

    // --- status panes 801-803 -----------------------------------------------------
    QString PaneText(int id) const;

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
    void ToggleSeamlessView();
    bool IsSeamlessSize() const;
    void Print();
    void PrintPreview();
    // Paints the whole page onto a printer, scaled to the page width, paginated.
    void PrintTo(QPrinter* printer);

    // IDocumentObserver
    void OnFrameShown(int index) override;
    void OnPageSizeChanged() override;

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
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    bool focusNextPrevChild(bool next) override;

  private:
    CAnsiPage& Page() { return doc_.CurrentPage(); }
    CanvasStyle Style() const;
    void UpdateScrollSizes();
    QPoint ScrollOffset() const;
    QRect CaretRect() const; // window pixels
    void RepaintChanged(const CellRect& changed);
    void SyncOptionsIntoInput();
    void SetPane(int id, const QString& text);
    void RestartBlinkTimer();
    void StopBlinkTimer();
    void ApplyFontToSelection();
    bool HandleEditKey(QKeyEvent* event);

    CCellscribeDoc& doc_;
    CAppOptions& options_;
    CCanvasPainter painter_;
    CTextInput input_;
    int cellWidth_ = 0;
    bool blinkPhase_ = false;
    QBasicTimer blinkTimer_; // timer 1: blinking cells
    QBasicTimer caretTimer_; // the caret's own flashing
    bool caretOn_ = false;
    bool caretShown_ = false;
    bool composing_ = false;
    QImage picture_;
    std::array<QString, 5> fontTable_;
    QColor workspace_;
    int currentTool_ = kPointerTool;
    bool hasSelection_ = false;
    CellRect selection_;
    QString panes_[3]; // 801, 802, 803
    QAbstractScrollArea* wheelFrameList_ = nullptr;
    QWidget* wheelCharacterGrid_ = nullptr;
    bool routingWheel_ = false;
    QByteArray savedPlacement_;
    bool hasSavedPlacement_ = false;
};

// The application's single view, for the parts that reach it without a pointer.
CCellscribeView* TheView();
