#include "view/CellscribeView.h"

#include <QApplication>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

#include "codepage/CodePage.h"
#include "command/CommandIds.h"
#include "document/Utf8Text.h"
#include "gbk/Gbk.h"
#include "input/CellStatus.h"
#include "input/CanvasLayout.h"
#include "page/AnsiPage.h"
#include "page/BlinkRuns.h"
#include "settings/OptionsModel.h"
#include "shell/UiText.h"
#include "lang/StringIds.h"
#include "tools/DrawingTools.h"
#include "tools/PointerTool.h"
#include "view/BackgroundPicture.h"
#include "view/EditMenuCommands.h"
#include "view/PagePrinter.h"
#include "view/SeamlessSize.h"
#include "view/QtKeys.h"
#include "view/ToolCursors.h"
#include "view/ViewClipboard.h"
#include "view/ViewEvents.h"

using namespace view_events;

namespace {

// Pane ids and their slot in panes_.
int PaneSlot(int id) {
    return id == pane::Position ? 0 : id == pane::DragSize ? 1 : id == pane::Insert ? 2 : -1;
}

} // namespace

namespace {

// A view's own session has the tools an application's session has, before
// the view hooks into the pointer.
CEditSession& NewSessionWithTools(CCellscribeDoc& doc) {
    auto session = std::make_unique<CEditSession>(doc);
    RegisterBuiltinTools(session->Tools());
    return *session.release();
}

} // namespace

CCellscribeView::CCellscribeView(CCellscribeDoc& doc, COptionsModel& options, QWidget* parent)
    : CCellscribeView(NewSessionWithTools(doc), options, parent) {
    ownSession_.reset(&session_);
}

CCellscribeView::CCellscribeView(CEditSession& session, COptionsModel& options, QWidget* parent)
    : QAbstractScrollArea(parent), session_(session), doc_(session.Document()), options_(options) {
    session_.SetCurrentAttr(CellAttr::Reset(options_->DefaultHighlight));
    session_.SetVerticalInput(options_->VerticalInput != 0);
    session_.SetDefaultHighlight(options_->DefaultHighlight);
    optionsListener_ = options_.AddListener(
        [this](const std::vector<std::string>& keys) { OnOptionsChanged(keys); });
    fontTable_ = CanvasStyle().fontTable;
    workspace_ = palette().color(QPalette::Dark);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled, true);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent, true);
    viewport()->setMouseTracking(true);
    // The right button is the view's own (tool change, Edit menu); the
    // system's context-menu request is ignored.
    setContextMenuPolicy(Qt::PreventContextMenu);
    viewport()->setContextMenuPolicy(Qt::PreventContextMenu);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    session_.AddObserver(this);
    doc_.AddObserver(this);
    clipboard_ = std::make_unique<CViewClipboard>(session_, options_);
    editCommands_ = std::make_unique<CEditMenuCommands>(this, *clipboard_);
    picture_ = std::make_unique<CBackgroundPicture>();
    seamless_ = std::make_unique<CSeamlessSize>(*this, doc_);
    printer_ = std::make_unique<CPagePrinter>(
        painter_, [this]() -> const CAnsiPage& { return Page(); }, [this] { return Style(); });
    if (CPointerTool* pointer = Pointer()) {
        pointer->SetLiftObserver([this](const CellRect& r) {
            const int w = cellWidth_, h = 2 * cellWidth_;
            const QRect pixels(QPoint(std::max(0, r.left * w - 1), std::max(0, r.top * h - 1)),
                               QPoint((r.right + 1) * w, (r.bottom + 1) * h));
            floatingImage_ = RenderPagePixels(pixels);
        });
    }
    SetPane(pane::Insert, QString());
    zoom_ = options_->Zoom;
    RecalcLayout(0, 0, true);
    UpdateBlinkTimer();
}

CCellscribeView::~CCellscribeView() {
    if (CPointerTool* pointer = Pointer()) pointer->SetLiftObserver(nullptr);
    options_.RemoveListener(optionsListener_);
    doc_.RemoveObserver(this);
    session_.RemoveObserver(this);
}

void CCellscribeView::OnOptionsChanged(const std::vector<std::string>& keys) {
    auto has = [&keys](const char* key) { return COptionsModel::Has(keys, key); };
    if (has("VerticalInput")) session_.SetVerticalInput(options_->VerticalInput != 0);
    if (has("DefaultHighlight")) session_.SetDefaultHighlight(options_->DefaultHighlight);
    // A fixed value matters only in its own canvas mode.
    const int mode = options_->CanvasMode;
    if (has("CanvasMode") || has("DefaultFont") || (mode == 2 && has("FixColCount")) ||
        (mode == 3 && has("FixGridSize")) || (mode == 0 && has("FitMinCellWidth")))
        RecalcLayout(0, 0, true);
    if (has("ShowGrid") || has("DisplayMode") || has("DefaultFont") || has("BackPicMode"))
        viewport()->update();
}

// --- layout ------------------------------------------------------------------------

CanvasLayoutInput CCellscribeView::LayoutInput(int clientWidth, int clientHeight) const {
    CanvasLayoutInput in;
    in.mode = options_->CanvasMode;
    in.clientWidth = clientWidth;
    in.clientHeight = clientHeight;
    in.pageWidth = doc_.PageWidth();
    in.pageHeight = doc_.PageHeight();
    in.fixColCount = options_->FixColCount;
    in.fixGridSize = options_->FixGridSize;
    in.fitMinCellWidth = options_->FitMinCellWidth;
    in.zoom = zoom_;
    return in;
}

void CCellscribeView::RecalcLayout(int clientWidth, int clientHeight, bool force) {
    const bool readClient = clientWidth == 0 && clientHeight == 0;
    if (readClient) {
        clientWidth = viewport()->width();
        clientHeight = viewport()->height();
    }
    const int w = CanvasCellWidth(LayoutInput(clientWidth, clientHeight));
    if (w == 0) return;
    if (w == cellWidth_ && !force) return;
    cellWidth_ = w;
    UpdateScrollSizes();
    session_.UpdateCaret();
    viewport()->update();
    UpdateBlinkTimer();
}

void CCellscribeView::SetZoom(int steps, const QPoint* anchor) {
    CanvasLayoutInput in = LayoutInput(viewport()->width(), viewport()->height());
    in.zoom = 0;
    const int base = CanvasCellWidth(in);
    if (base == 0) return;
    steps = ClampZoom(base, steps);
    // Remembered at once, so the next window opens at this size.
    options_.SetInt("Zoom", steps);
    if (steps == zoom_) return;
    const int oldWidth = std::max(1, cellWidth_);
    const QPoint at = anchor ? *anchor : QPoint();
    const QPoint pagePoint = at + ScrollOffset();
    zoom_ = steps;
    RecalcLayout(0, 0, true);
    if (anchor) {
        // The same page point under the mouse, at the new scale.
        horizontalScrollBar()->setValue(pagePoint.x() * cellWidth_ / oldWidth - at.x());
        verticalScrollBar()->setValue(pagePoint.y() * cellWidth_ / oldWidth - at.y());
    } else {
        ScrollToCaret();
    }
}

void CCellscribeView::UpdateScrollSizes() {
    if (cellWidth_ <= 0) return;
    const CanvasExtent e = CanvasScrollExtent(doc_.PageWidth(), doc_.PageHeight(), cellWidth_);
    const QSize vp = viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(0, e.width - vp.width()));
    horizontalScrollBar()->setPageStep(std::max(1, vp.width()));
    horizontalScrollBar()->setSingleStep(cellWidth_);
    verticalScrollBar()->setRange(0, std::max(0, e.height - vp.height()));
    verticalScrollBar()->setPageStep(std::max(1, vp.height()));
    verticalScrollBar()->setSingleStep(2 * cellWidth_);
}

void CCellscribeView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    RecalcLayout(viewport()->width(), viewport()->height(), false);
    UpdateScrollSizes();
    UpdateBlinkTimer();
}

QPoint CCellscribeView::ScrollOffset() const {
    return QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

void CCellscribeView::scrollContentsBy(int, int) {
    viewport()->update();
    UpdateBlinkTimer();
}

// --- painting --------------------------------------------------------------------

CanvasStyle CCellscribeView::Style() const {
    CanvasStyle s;
    s.cellWidth = std::max(1, cellWidth_);
    s.displayMode = options_->DisplayMode;
    s.showGrid = options_->ShowGrid != 0;
    s.blinkPhase = blinkPhase_;
    s.hasSelection = session_.HasSelection();
    s.selection = session_.Selection();
    s.picture = picture_->Image();
    s.backPicMode = options_->BackPicMode;
    s.workspace = workspace_;
    s.viewFace = QString::fromStdString(gbk::ToUtf8(options_->DefaultFont));
    s.fontTable = fontTable_;
    if (onionSkin_) {
        const int frame = doc_.CurrentFrame();
        if (frame > 0) s.onionPrevious = &doc_.Page(frame - 1);
        if (onionNext_ && frame + 1 < doc_.FrameCount()) s.onionNext = &doc_.Page(frame + 1);
    }
    return s;
}

QImage CCellscribeView::RenderPagePixels(const QRect& pageRect) {
    QImage image(pageRect.size(), QImage::Format_RGB32);
    if (image.isNull()) return image;
    QPainter p(&image);
    p.translate(-pageRect.topLeft());
    painter_.Paint(p, Page(), pageRect, Style());
    return image;
}

void CCellscribeView::paintEvent(QPaintEvent* event) {
    const QRect area = event->rect();
    if (area.isEmpty()) return;
    // One off-screen image per paint, copied in one block: no flicker.
    const QImage image = RenderPagePixels(area.translated(ScrollOffset()));
    QPainter p(viewport());
    p.drawImage(area.topLeft(), image);
    PaintFloatingBlock(p);
    PaintMirrorAxes(p);
    if (caretShown_ && caretOn_) {
        p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        p.fillRect(CaretRect(), Qt::white);
    }
    emit frameRepainted(doc_.CurrentFrame());
}

void CCellscribeView::PaintMirrorAxes(QPainter& p) {
    const unsigned axes = session_.MirrorAxes();
    if (axes == mirror::None || cellWidth_ <= 0) return;
    // The page's centre lines, between cells (or through the middle one).
    const QPoint off = ScrollOffset();
    const int width = doc_.PageWidth() * cellWidth_, height = doc_.PageHeight() * 2 * cellWidth_;
    p.save();
    p.setPen(QPen(QColor(0, 160, 255), 1, Qt::DashLine));
    if (axes & mirror::Horizontal)
        p.drawLine(width / 2 - off.x(), -off.y(), width / 2 - off.x(), height - 1 - off.y());
    if (axes & mirror::Vertical)
        p.drawLine(-off.x(), height / 2 - off.y(), width - 1 - off.x(), height / 2 - off.y());
    p.restore();
}

void CCellscribeView::InvalidateCells(int left, int top, int right, int bottom) {
    const CellRect r = CellRect::Cells(left, top, right, bottom);
    const int w = cellWidth_, h = 2 * cellWidth_;
    const QPoint off = ScrollOffset();
    const QRect area(QPoint((r.left - 1) * w - off.x(), r.top * h - off.y()),
                     QPoint((r.right + 2) * w - 1 - off.x(), (r.bottom + 1) * h - 1 - off.y()));
    viewport()->update(area);
}

void CCellscribeView::SetBlinkPhase(bool phase) {
    if (blinkPhase_ == phase) return;
    blinkPhase_ = phase;
    // The phase shows only in blinking cells.
    for (const CellRect& run : BlinkRuns(Page(), VisibleCells()))
        viewport()->update(BlinkRunPixels(run));
}

void CCellscribeView::SetFontTable(const std::array<QString, 5>& faces) {
    fontTable_ = faces;
    viewport()->update();
}

CellRect CCellscribeView::VisibleCells() const {
    if (cellWidth_ <= 0) return CellRect{};
    const QPoint off = ScrollOffset();
    const int w = cellWidth_, h = 2 * cellWidth_;
    const QSize size = viewport()->size();
    if (size.isEmpty()) return CellRect{};
    return CellRect{off.x() / w, off.y() / h, (off.x() + size.width() - 1) / w,
                    (off.y() + size.height() - 1) / h};
}

QRect CCellscribeView::CellsPixels(const CellRect& cells) const {
    const QPoint off = ScrollOffset();
    const int w = cellWidth_, h = 2 * cellWidth_;
    return QRect(cells.left * w - off.x(), cells.top * h - off.y(), cells.Width() * w,
                 cells.Height() * h);
}

// A glyph's anti-aliased edge may reach a pixel into the cell beside it:
// the run is repainted with a cell on each side, so no such pixel stays.
QRect CCellscribeView::BlinkRunPixels(const CellRect& run) const {
    return CellsPixels(CellRect{run.left - 1, run.top, run.right + 1, run.bottom});
}

// The timer runs only while a blinking cell is in view: an idle page
// without one is never repainted.
void CCellscribeView::RestartBlinkTimer() {
    if (HasBlinkingCell(Page(), VisibleCells())) {
        blinkTimer_.start(kBlinkMs, this);
    } else {
        blinkTimer_.stop();
        blinkPhase_ = false; // no cell in view shows it
    }
}

void CCellscribeView::UpdateBlinkTimer() {
    if (!blinkTimer_.isActive() || !HasBlinkingCell(Page(), VisibleCells()))
        RestartBlinkTimer();
}

void CCellscribeView::StopBlinkTimer() {
    blinkTimer_.stop();
}

void CCellscribeView::timerEvent(QTimerEvent* event) {
    if (event->timerId() == blinkTimer_.timerId()) {
        const std::vector<CellRect> runs = BlinkRuns(Page(), VisibleCells());
        if (runs.empty()) {
            RestartBlinkTimer();
            return;
        }
        blinkPhase_ = !blinkPhase_;
        for (const CellRect& run : runs)
            viewport()->update(BlinkRunPixels(run));
    } else if (event->timerId() == caretTimer_.timerId()) {
        caretOn_ = !caretOn_;
        viewport()->update(CaretRect());
    } else {
        QAbstractScrollArea::timerEvent(event);
    }
}

// --- caret ----------------------------------------------------------------------------

QRect CCellscribeView::CellPixels(int column, int row) const {
    const QPoint off = ScrollOffset();
    return QRect(column * cellWidth_ - off.x(), row * 2 * cellWidth_ - off.y(), cellWidth_,
                 2 * cellWidth_);
}

QRect CCellscribeView::CaretRect() const {
    return CellPixels(session_.CaretX(), session_.CaretY());
}

// Exactly the cell the caret left and the one it entered: any other cell
// drawn inverted by the caret would stay so until the next full repaint.
void CCellscribeView::ShowCaretMoved(int oldX, int oldY) {
    statusCell_ = QPoint(session_.CaretX(), session_.CaretY());
    viewport()->update(CellPixels(oldX, oldY));
    ScrollToCaret();
    caretOn_ = true;
    viewport()->update(CaretRect());
    if (hasFocus()) QGuiApplication::inputMethod()->update(Qt::ImCursorRectangle);
}

void CCellscribeView::ScrollToCaret() {
    if (cellWidth_ <= 0) return;
    const int w = cellWidth_, h = 2 * cellWidth_;
    const QSize client = viewport()->size();
    QScrollBar* v = verticalScrollBar();
    QScrollBar* hb = horizontalScrollBar();
    const int y = session_.CaretY() * h;
    if (y > v->value() + client.height() - h)
        v->setValue(y - (client.height() - h));
    else if (y < v->value())
        v->setValue(y);
    const int x = session_.CaretX() * w;
    if (x > hb->value() + client.width() - w)
        hb->setValue(x - (client.width() - w));
    else if (x < hb->value())
        hb->setValue(x);
}

void CCellscribeView::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    caretShown_ = true;
    caretOn_ = true;
    caretTimer_.start(std::max(100, QApplication::cursorFlashTime() / 2), this);
    session_.UpdateCaret();
}

void CCellscribeView::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    caretShown_ = false;
    caretTimer_.stop();
    viewport()->update(CaretRect());
}

// --- typing ---------------------------------------------------------------------------------

void CCellscribeView::TypeBytes(const std::string& bytes) {
    if (!doc_.CurrentPage().HasRows()) return;
    session_.TypeBytes(bytes);
    SetBlinkPhase(false);
}

bool CCellscribeView::focusNextPrevChild(bool) {
    // Tab is a character here (byte 9), never a focus change.
    return false;
}

void CCellscribeView::keyPressEvent(QKeyEvent* event) {
    if (!doc_.CurrentPage().HasRows()) return;
    if (event->modifiers() & Qt::MetaModifier) {
        if (event->key() == Qt::Key_BracketLeft)
            emit commandRequested(cmd::ViewCharBox);
        else
            emit characterBoxKey(event->key(), event->modifiers());
    } else if (isShortcut_ && isShortcut_(qt_keys::FromEvent(*event))) {
        return;
    }
    switch (session_.Key(KeyStrokeOf(*event, doc_.CodePage()))) {
    case KeyOutcome::Tool:
    case KeyOutcome::Ignored:
        return;
    case KeyOutcome::Escape:
        StopBlinkTimer();
        SetBlinkPhase(false);
        emit commandRequested(cmd::ViewCharBox);
        return;
    case KeyOutcome::Taken:
        // Blinking cells show while the user types; the release restarts the timer.
        StopBlinkTimer();
        SetBlinkPhase(false);
        return;
    }
}

void CCellscribeView::keyReleaseEvent(QKeyEvent* event) {
    if (event->isAutoRepeat()) return;
    RestartBlinkTimer();
    session_.KeyReleased();
}

void CCellscribeView::inputMethodEvent(QInputMethodEvent* event) {
    if (!doc_.CurrentPage().HasRows()) return;
    const std::string committed =
        TextFromUnicode(doc_.CodePage(), event->commitString().toStdString());
    session_.InputMethod(committed, !event->preeditString().isEmpty());
    if (!committed.empty()) SetBlinkPhase(false);
    event->accept();
}

QVariant CCellscribeView::inputMethodQuery(Qt::InputMethodQuery query) const {
    switch (query) {
    case Qt::ImEnabled:
        return true;
    case Qt::ImCursorRectangle: {
        // The composition window sits 10 pixels right of the caret and 38 below its top.
        const QRect caret = CaretRect();
        return QRect(caret.x() + 10, caret.y(), 1, 38);
    }
    case Qt::ImHints:
        return int(Qt::ImhNone);
    default:
        return QAbstractScrollArea::inputMethodQuery(query);
    }
}

// --- session reports -----------------------------------------------------------------------

void CCellscribeView::OnSessionChanged(unsigned changes, int oldCaretX, int oldCaretY) {
    if (changes & session_change::Caret) ShowCaretMoved(oldCaretX, oldCaretY);
    if (changes & session_change::InsertMode)
        SetPane(pane::Insert, session_.InsertMode() ? ui::String(str::PaneInsert) : QString());
    if (changes & session_change::Selection) ShowSelectionChanged();
    if (changes & session_change::Attr) emit currentAttrChanged();
    if (changes & session_change::Tool) {
        ShowToolCursor(session_.CurrentCursor());
        ShowPointerState(); // a tool change drops a floating block
        emit currentToolChanged(session_.CurrentTool());
        if (session_.MirrorAxes() != shownMirrorAxes_) {
            shownMirrorAxes_ = session_.MirrorAxes();
            // The strokes mirror characters by the flip tables as set now.
            if (shownMirrorAxes_ != mirror::None && editCommands_->FlipTables()) {
                const FlipTableSettings tables = editCommands_->FlipTables()();
                session_.SetMirrorTables(tables.HorzTransChars, tables.VertTransChars);
            }
            viewport()->update(); // the guide lines come or go
        }
    }
}

void CCellscribeView::ShowSelectionChanged() {
    const CellRect old = shownSelection_;
    shownSelection_ = session_.Selection();
    // The frame lines lie on the rows above and below the cells.
    if (!old.IsEmpty() && shownSelection_.IsEmpty()) {
        viewport()->update();
        return;
    }
    if (!old.IsEmpty()) InvalidateCells(old.left, old.top - 1, old.right, old.bottom + 1);
    if (!shownSelection_.IsEmpty())
        InvalidateCells(shownSelection_.left, shownSelection_.top - 1, shownSelection_.right,
                        shownSelection_.bottom + 1);
}

QRect CCellscribeView::SelectionOnScreen() const {
    QRect cells = CaretRect();
    if (session_.HasSelection()) {
        const CellRect& s = session_.Selection();
        cells = CellPixels(s.left, s.top).united(CellPixels(s.right, s.bottom));
    }
    cells &= viewport()->rect();
    if (cells.isEmpty()) cells = QRect(viewport()->rect().center(), QSize(1, 1));
    return QRect(viewport()->mapToGlobal(cells.topLeft()), cells.size());
}

void CCellscribeView::SetDragSizeText(const QString& text) {
    SetPane(pane::DragSize, text);
}

// --- status panes ---------------------------------------------------------------------------

QString CCellscribeView::PaneText(int id) const {
    if (id == pane::Cell) {
        CellStatus status;
        const int codePage = doc_.CodePage();
        if (!DescribeCell(doc_.CurrentPage(), statusCell_.x(), statusCell_.y(), codePage, &status))
            return QString();
        CellStatusWords words;
        words.codePage = CodePageShortName(codePage);
        auto word = [](int stringId) { return ui::String(stringId).toStdString(); };
        words.foreground = word(str::CellForeground);
        words.background = word(str::CellBackground);
        words.bold = word(str::CellBold);
        words.blink = word(str::CellBlink);
        words.underline = word(str::CellUnderline);
        words.reverse = word(str::CellReverse);
        words.blank = word(str::CellBlank);
        return QString::fromStdString(CellStatusText(status, words));
    }
    const int slot = PaneSlot(id);
    return slot < 0 ? QString() : panes_[slot];
}

void CCellscribeView::SetPane(int id, const QString& text) {
    const int slot = PaneSlot(id);
    if (slot < 0 || panes_[slot] == text) return;
    panes_[slot] = text;
    emit paneTextChanged(id, text);
}

// --- mouse ---------------------------------------------------------------------------------------

bool CCellscribeView::CellAt(const QPoint& point, int* column, int* row) const {
    if (cellWidth_ <= 0) return false;
    const QPoint page = point + ScrollOffset();
    *column = page.x() / cellWidth_;
    *row = page.y() / (2 * cellWidth_);
    return true;
}

bool CCellscribeView::InPage(int column, int row) const {
    return column >= 0 && row >= 0 && column < doc_.PageWidth() && row < doc_.PageHeight();
}

void CCellscribeView::ShowToolCursor(ToolCursor cursor) {
    viewport()->setCursor(ToolCursorFor(cursor));
}

unsigned CCellscribeView::PointerModifiers(const QMouseEvent* event) const {
    unsigned m = ToolModifiers(event->modifiers());
    if (secondButton_) m |= tool_modifier::SecondButton;
    if (cellWidth_ > 0) {
        const QPoint page = event->position().toPoint() + ScrollOffset();
        if (page.y() >= 0 && page.y() % (2 * cellWidth_) >= cellWidth_)
            m |= tool_modifier::LowerHalf;
    }
    return m;
}

void CCellscribeView::mouseMoveEvent(QMouseEvent* event) {
    // While a button is held a drag or a stroke owns the panes.
    if (event->buttons() & (secondButton_ ? Qt::RightButton : Qt::LeftButton)) {
        int column = 0, row = 0;
        if (tracking_ && CellAt(event->position().toPoint(), &column, &row))
            ShowToolCursor(session_.PointerDrag(column, row, PointerModifiers(event)).cursor);
        ShowPointerState();
        return;
    }
    if (event->buttons() != Qt::NoButton || cellWidth_ <= 0) return;
    const QPoint page = event->position().toPoint() + ScrollOffset();
    const int column = std::clamp(page.x() / cellWidth_, 0, std::max(0, doc_.PageWidth() - 1));
    const int row = std::clamp(page.y() / (2 * cellWidth_), 0, std::max(0, doc_.PageHeight() - 1));
    SetPane(pane::Position, QStringLiteral("%1,%2").arg(column + 1).arg(row + 1));
    statusCell_ = QPoint(column, row);
}

void CCellscribeView::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    if (event->button() == Qt::RightButton && !tracking_ && session_.ToolTakesSecondButton()) {
        // The pixel tools paint with the right button too (the background colour).
        int column = 0, row = 0;
        if (!CellAt(event->position().toPoint(), &column, &row)) return;
        tracking_ = InPage(column, row);
        if (!tracking_) return;
        secondButton_ = true;
        ShowToolCursor(session_.PointerPress(column, row, PointerModifiers(event)).cursor);
        ShowPointerState();
        return;
    }
    if (event->button() == Qt::RightButton) {
        // Another tool gives way to the pointer; the pointer's right button
        // shows the Edit menu when it comes up.
        contextArmed_ = session_.CurrentTool() == kPointerTool;
        if (!contextArmed_) session_.SelectTool(kPointerTool);
        return;
    }
    int column = 0, row = 0;
    if (event->button() != Qt::LeftButton || tracking_ ||
        !CellAt(event->position().toPoint(), &column, &row))
        return;
    // A press outside the page starts nothing: its moves and release do nothing.
    tracking_ = InPage(column, row);
    if (!tracking_) return;
    secondButton_ = false;
    ShowToolCursor(session_.PointerPress(column, row, PointerModifiers(event)).cursor);
    ShowPointerState();
}

void CCellscribeView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton && secondButton_ && tracking_) {
        tracking_ = false;
        int column = 0, row = 0;
        if (CellAt(event->position().toPoint(), &column, &row))
            ShowToolCursor(session_.PointerRelease(column, row, PointerModifiers(event)).cursor);
        secondButton_ = false;
        ShowPointerState();
        return;
    }
    if (event->button() == Qt::RightButton) {
        if (contextArmed_) emit editMenuRequested(event->globalPosition().toPoint());
        contextArmed_ = false;
        return;
    }
    int column = 0, row = 0;
    if (event->button() != Qt::LeftButton || !tracking_ || secondButton_) return;
    tracking_ = false;
    if (!CellAt(event->position().toPoint(), &column, &row)) return;
    ShowToolCursor(session_.PointerRelease(column, row, PointerModifiers(event)).cursor);
    ShowPointerState();
}

void CCellscribeView::SetWheelTargets(QAbstractScrollArea* frameList, QWidget* characterGrid) {
    wheelFrameList_ = frameList;
    wheelCharacterGrid_ = characterGrid;
}

void CCellscribeView::wheelEvent(QWheelEvent* event) {
    // Ctrl+wheel zooms about the cell under the mouse, wherever the wheel was turned.
    if (event->modifiers() & Qt::ControlModifier) {
        const int notches = event->angleDelta().y() / 120;
        if (notches != 0) {
            const QPoint at = viewport()->mapFromGlobal(event->globalPosition().toPoint());
            const bool over = viewport()->rect().contains(at);
            SetZoom(zoom_ + notches, over ? &at : nullptr);
        }
        event->accept();
        return;
    }
    if (!routingWheel_) {
        routingWheel_ = true;
        QWidget* under = QApplication::widgetAt(event->globalPosition().toPoint());
        bool passed = false;
        if (wheelFrameList_ && under &&
            (under == wheelFrameList_ || wheelFrameList_->isAncestorOf(under)) &&
            wheelFrameList_->verticalScrollBar()->isVisible()) {
            QApplication::sendEvent(wheelFrameList_->viewport(), event);
            passed = true;
        } else if (wheelCharacterGrid_ && wheelCharacterGrid_->isVisible()) {
            QApplication::sendEvent(wheelCharacterGrid_, event);
            passed = true;
        }
        routingWheel_ = false;
        if (passed) return;
    }
    // Our own scrolling: wheelLines rows per notch.
    const int notches = event->angleDelta().y() / 120;
    const int columns = event->angleDelta().x() / 120;
    const int lines = std::max(1, options_->wheelLines);
    verticalScrollBar()->setValue(verticalScrollBar()->value() -
                                  notches * lines * verticalScrollBar()->singleStep());
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() -
                                    columns * lines * horizontalScrollBar()->singleStep());
    event->accept();
}

// --- document notifications --------------------------------------------------------------------

void CCellscribeView::SetOnionSkin(bool on, bool next) {
    if (on == onionSkin_ && next == onionNext_) return;
    onionSkin_ = on;
    onionNext_ = next;
    viewport()->update();
}

void CCellscribeView::OnFrameShown(int) {
    session_.UpdateCaret();
    viewport()->update();
    UpdateBlinkTimer();
}

void CCellscribeView::OnPageSizeChanged() {
    RecalcLayout(viewport()->width(), viewport()->height(), false);
    session_.UpdateCaret();
    UpdateScrollSizes();
    viewport()->update();
    UpdateBlinkTimer();
}

void CCellscribeView::OnCellsChanged(int frame, const CellRect& cells) {
    if (frame != doc_.CurrentFrame()) return;
    InvalidateCells(cells);
    // Cells in view that start or stop blinking start or stop the timer.
    if (!cells.Intersected(VisibleCells()).IsEmpty()) UpdateBlinkTimer();
}

void CCellscribeView::OnContentChanged() {
    viewport()->update();
    UpdateBlinkTimer();
}
