#include "view/CellscribeView.h"

#include <QApplication>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

#include "gbk/Gbk.h"
#include "input/CanvasLayout.h"
#include "page/AnsiPage.h"
#include "settings/AppOptions.h"

namespace {

CCellscribeView* theView = nullptr;

// Pane ids and their slot in panes_.
int PaneSlot(int id) {
    return id == 801 ? 0 : id == 802 ? 1 : id == 803 ? 2 : -1;
}

// The digit of a Ctrl+digit key, also when Shift turned it into its symbol
// on a US layout; -1 for any other key.
int DigitOf(int key) {
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return key - Qt::Key_0;
    switch (key) {
    case Qt::Key_ParenRight:
        return 0;
    case Qt::Key_Exclam:
        return 1;
    case Qt::Key_At:
        return 2;
    case Qt::Key_NumberSign:
        return 3;
    case Qt::Key_Dollar:
        return 4;
    case Qt::Key_Percent:
        return 5;
    case Qt::Key_AsciiCircum:
        return 6;
    case Qt::Key_Ampersand:
        return 7;
    case Qt::Key_Asterisk:
        return 8;
    default:
        return -1;
    }
}

bool EditKeyOf(int key, EditKey* out) {
    switch (key) {
    case Qt::Key_Left:
        *out = EditKey::Left;
        return true;
    case Qt::Key_Right:
        *out = EditKey::Right;
        return true;
    case Qt::Key_Up:
        *out = EditKey::Up;
        return true;
    case Qt::Key_Down:
        *out = EditKey::Down;
        return true;
    case Qt::Key_Home:
        *out = EditKey::Home;
        return true;
    case Qt::Key_End:
        *out = EditKey::End;
        return true;
    case Qt::Key_PageUp:
        *out = EditKey::PageUp;
        return true;
    case Qt::Key_PageDown:
        *out = EditKey::PageDown;
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        *out = EditKey::Enter;
        return true;
    case Qt::Key_Insert:
        *out = EditKey::Insert;
        return true;
    case Qt::Key_Backspace:
        *out = EditKey::Backspace;
        return true;
    default:
        return false;
    }
}

} // namespace

CCellscribeView* TheView() {
    return theView;
}

CCellscribeView::CCellscribeView(CCellscribeDoc& doc, CAppOptions& options, QWidget* parent)
    : QAbstractScrollArea(parent), doc_(doc), options_(options) {
    theView = this;
    input_.state.currentAttr = CellAttr::Reset(options_.DefaultHighlight);
    fontTable_ = CanvasStyle().fontTable;
    workspace_ = palette().color(QPalette::Dark);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled, true);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent, true);
    viewport()->setMouseTracking(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    doc_.SetCaretHost(this);
    doc_.AddObserver(this);
    SetPane(803, QString());
    RecalcLayout(0, 0, true);
    blinkTimer_.start(kBlinkMs, this);
}

CCellscribeView::~CCellscribeView() {
    doc_.RemoveObserver(this);
    doc_.SetCaretHost(nullptr);
    if (theView == this) theView = nullptr;
}

// --- layout ------------------------------------------------------------------------

void CCellscribeView::RecalcLayout(int clientWidth, int clientHeight, bool force) {
    const bool readClient = clientWidth == 0 && clientHeight == 0;
    if (readClient) {
        clientWidth = viewport()->width();
        clientHeight = viewport()->height();
    }
    CanvasLayoutInput in;
    in.mode = options_.CanvasMode;
    in.clientWidth = clientWidth;
    in.clientHeight = clientHeight;
    in.pageWidth = doc_.PageWidth();
    in.pageHeight = doc_.PageHeight();
    in.fixColCount = options_.FixColCount;
    in.fixGridSize = options_.FixGridSize;
    const int w = CanvasCellWidth(in);
    if (w == 0) return;
    if (w == cellWidth_ && !force) return;
    cellWidth_ = w;
    UpdateScrollSizes();
    UpdateCaret();
    viewport()->update();
}

void CCellscribeView::UpdateScrollSizes() {
    if (cellWidth_ <= 0) return;
    const CanvasExtent e =
        CanvasScrollExtent(options_.CanvasMode, doc_.PageWidth(), doc_.PageHeight(), cellWidth_);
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
}

QPoint CCellscribeView::ScrollOffset() const {
    return QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

void CCellscribeView::scrollContentsBy(int, int) {
    viewport()->update();
}

// --- painting --------------------------------------------------------------------

CanvasStyle CCellscribeView::Style() const {
    CanvasStyle s;
    s.cellWidth = std::max(1, cellWidth_);
    s.displayMode = options_.DisplayMode;
    s.showGrid = options_.ShowGrid != 0;
    s.blinkPhase = blinkPhase_;
    s.hasSelection = hasSelection_;
    s.selection = selection_;
    s.picture = picture_.isNull() ? nullptr : &picture_;
    s.backPicMode = options_.BackPicMode;
    s.workspace = workspace_;
    s.viewFace = QString::fromStdString(gbk::ToUtf8(options_.DefaultFont));
    s.fontTable = fontTable_;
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
    if (caretShown_ && caretOn_) {
        p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        p.fillRect(CaretRect(), Qt::white);
    }
    emit frameRepainted(doc_.CurrentFrame());
}

void CCellscribeView::InvalidateCells(int left, int top, int right, int bottom) {
    const CellRect r = CellRect::Cells(left, top, right, bottom);
    const int w = cellWidth_, h = 2 * cellWidth_;
    const QPoint off = ScrollOffset();
    const QRect area(QPoint((r.left - 1) * w - off.x(), r.top * h - off.y()),
                     QPoint((r.right + 2) * w - 1 - off.x(), (r.bottom + 1) * h - 1 - off.y()));
    viewport()->update(area);
}

void CCellscribeView::RepaintChanged(const CellRect& changed) {
    if (!changed.IsEmpty()) InvalidateCells(changed);
}

void CCellscribeView::SetBlinkPhase(bool phase) {
    if (blinkPhase_ == phase) return;
    blinkPhase_ = phase;
    viewport()->update();
}

void CCellscribeView::SetFontTable(const std::array<QString, 5>& faces) {
    fontTable_ = faces;
    viewport()->update();
}

void CCellscribeView::RestartBlinkTimer() {
    blinkTimer_.start(kBlinkMs, this);
}

void CCellscribeView::StopBlinkTimer() {
    blinkTimer_.stop();
}

void CCellscribeView::timerEvent(QTimerEvent* event) {
    if (event->timerId() == blinkTimer_.timerId()) {
        blinkPhase_ = !blinkPhase_;
        viewport()->update();
    } else if (event->timerId() == caretTimer_.timerId()) {
        caretOn_ = !caretOn_;
        viewport()->update(CaretRect());
    } else {
        QAbstractScrollArea::timerEvent(event);
    }
}

// --- caret ----------------------------------------------------------------------------

QRect CCellscribeView::CaretRect() const {
    const QPoint off = ScrollOffset();
    return QRect(input_.state.caretX * cellWidth_ - off.x(),
                 input_.state.caretY * 2 * cellWidth_ - off.y(), cellWidth_, 2 * cellWidth_);
}

void CCellscribeView::SetCaretPosition(int x, int y) {
    viewport()->update(CaretRect());
    input_.state.caretX = x;
    input_.state.caretY = y;
}

void CCellscribeView::UpdateCaret() {
    viewport()->update(CaretRect());
    input_.Clamp(Page());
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
    const int y = input_.state.caretY * h;
    if (y > v->value() + client.height() - h)
        v->setValue(y - (client.height() - h));
    else if (y < v->value())
        v->setValue(y);
    const int x = input_.state.caretX * w;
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
    UpdateCaret();
}

void CCellscribeView::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    caretShown_ = false;
    caretTimer_.stop();
    viewport()->update(CaretRect());
}

// --- typing ---------------------------------------------------------------------------------

void CCellscribeView::SyncOptionsIntoInput() {
    input_.verticalInput = options_.VerticalInput != 0;
    input_.defaultHighlight = options_.DefaultHighlight;
}

void CCellscribeView::TypeBytes(const std::string& bytes) {
    if (!doc_.CurrentPage().HasRows()) return;
    SyncOptionsIntoInput();
    for (char ch : bytes)
        RepaintChanged(input_.TypeByte(Page(), static_cast<std::uint8_t>(ch)));
    SetBlinkPhase(false);
    UpdateCaret();
}

void CCellscribeView::SetCurrentAttr(const CellAttr& attr) {
    input_.state.currentAttr = attr.Clamped();
    emit currentAttrChanged();
}

bool CCellscribeView::focusNextPrevChild(bool) {
    // Tab is a character here (byte 9), never a focus change.
    return false;
}

bool CCellscribeView::HandleEditKey(QKeyEvent* event) {
    const int key = event->key();
    const Qt::KeyboardModifiers mods = event->modifiers();
    const bool ctrl = mods & Qt::ControlModifier;
    const bool alt = mods & Qt::AltModifier;
    const bool shift = mods & Qt::ShiftModifier;
    SyncOptionsIntoInput();

    if (key == Qt::Key_Escape) {
        if (currentTool_ != kPointerTool) {
            SetCurrentTool(kPointerTool);
        } else if (hasSelection_) {
            const CellRect old = selection_;
            ClearSelection();
            InvalidateCells(0, old.top - 1, doc_.PageWidth() - 1, old.bottom);
        } else {
            emit commandRequested(31011);
        }
        return true;
    }

    EditKey editKey = EditKey::Other;
    bool handled = true;
    if (ctrl && DigitOf(key) >= 0 && DigitOf(key) <= 8) {
        input_.ColourKey(DigitOf(key), shift, alt);
        emit currentAttrChanged();
    } else if (ctrl && key == Qt::Key_K) {
        RepaintChanged(input_.ClearToEndOfRow(Page()));
    } else if (EditKeyOf(key, &editKey)) {
        const bool wasInsert = input_.state.insertMode;
        RepaintChanged(input_.PressKey(Page(), editKey, ctrl));
        if (wasInsert != input_.state.insertMode)
            SetPane(803, input_.state.insertMode ? QStringLiteral("插入") : QString());
        UpdateCaret();
        return true;
    } else {
        handled = false;
    }
    // Every key, also one that does nothing, leaves the caret normalised.
    input_.PressKey(Page(), EditKey::Other, false);
    UpdateCaret();
    return handled;
}

void CCellscribeView::keyPressEvent(QKeyEvent* event) {
    if (!doc_.CurrentPage().HasRows()) return;
    if (event->modifiers() & Qt::MetaModifier) {
        if (event->key() == Qt::Key_BracketLeft)
            emit commandRequested(31011);
        else
            emit characterBoxKey(event->key(), event->modifiers());
        input_.state.suppressChar = true;
        return;
    }
    StopBlinkTimer();
    SetBlinkPhase(false);
    if (HandleEditKey(event)) return;

    // What is left becomes characters, as the key's character messages would:
    // no text for function and navigation keys, none for Alt combinations.
    const int key = event->key();
    const bool characterKey = key < Qt::Key_Escape || key == Qt::Key_Tab || key == Qt::Key_Backtab;
    if (!characterKey || (event->modifiers() & Qt::AltModifier) || event->text().isEmpty()) return;
    const std::string bytes = gbk::FromUtf8(event->text().toStdString());
    // A key that delivers a whole double-byte character acts as a composition
    // of its own, so its undo does not swallow the typing before it.
    if (std::any_of(bytes.begin(), bytes.end(),
                    [](char c) { return static_cast<std::uint8_t>(c) > 0x80; }) &&
        !input_.state.suppressChar)
        input_.BeginComposition(Page());
    TypeBytes(bytes);
}

void CCellscribeView::keyReleaseEvent(QKeyEvent* event) {
    if (event->isAutoRepeat()) return;
    RestartBlinkTimer();
    input_.state.suppressChar = false;
}

void CCellscribeView::inputMethodEvent(QInputMethodEvent* event) {
    if (!doc_.CurrentPage().HasRows()) return;
    // A preedit start is the composition start: one undo step for what it commits.
    if (!event->preeditString().isEmpty() && !composing_) {
        composing_ = true;
        input_.BeginComposition(Page());
    }
    if (!event->commitString().isEmpty()) {
        if (!composing_) input_.BeginComposition(Page());
        TypeBytes(gbk::FromUtf8(event->commitString().toStdString()));
    }
    if (event->preeditString().isEmpty()) composing_ = false;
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

// --- selection and tool state --------------------------------------------------------------

void CCellscribeView::SetCurrentTool(int tool) {
    if (currentTool_ == tool) return;
    currentTool_ = tool;
    emit currentToolChanged(tool);
}

void CCellscribeView::SetSelection(const CellRect& cells) {
    if (hasSelection_)
        InvalidateCells(selection_.left, selection_.top - 1, selection_.right,
                        selection_.bottom + 1);
    hasSelection_ = !cells.IsEmpty();
    selection_ = cells;
    if (hasSelection_) InvalidateCells(cells.left, cells.top - 1, cells.right, cells.bottom + 1);
}

void CCellscribeView::ClearSelection() {
    if (!hasSelection_) return;
    hasSelection_ = false;
    viewport()->update();
}

void CCellscribeView::SetDragSizeText(const QString& text) {
    SetPane(802, text);
}

// --- status panes ---------------------------------------------------------------------------

QString CCellscribeView::PaneText(int id) const {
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

void CCellscribeView::mouseMoveEvent(QMouseEvent* event) {
    // While a button is held a drag or a stroke owns the panes.
    if (event->buttons() != Qt::NoButton || cellWidth_ <= 0) return;
    const QPoint page = event->position().toPoint() + ScrollOffset();
    const int column = std::clamp(page.x() / cellWidth_, 0, std::max(0, doc_.PageWidth() - 1));
    const int row = std::clamp(page.y() / (2 * cellWidth_), 0, std::max(0, doc_.PageHeight() - 1));
    SetPane(801, QStringLiteral("%1,%2").arg(column + 1).arg(row + 1));
}

void CCellscribeView::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    if (event->button() != Qt::LeftButton || cellWidth_ <= 0 || currentTool_ != kPointerTool)
        return;
    const QPoint page = event->position().toPoint() + ScrollOffset();
    input_.state.caretX = page.x() / cellWidth_;
    input_.state.caretY = page.y() / (2 * cellWidth_);
    input_.Normalise(Page(), false);
    UpdateCaret();
}

void CCellscribeView::SetWheelTargets(QAbstractScrollArea* frameList, QWidget* characterGrid) {
    wheelFrameList_ = frameList;
    wheelCharacterGrid_ = characterGrid;
}

void CCellscribeView::wheelEvent(QWheelEvent* event) {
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
    const int lines = std::max(1, options_.wheelLines);
    verticalScrollBar()->setValue(verticalScrollBar()->value() -
                                  notches * lines * verticalScrollBar()->singleStep());
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() -
                                    columns * lines * horizontalScrollBar()->singleStep());
    event->accept();
}

// --- document notifications --------------------------------------------------------------------

void CCellscribeView::OnFrameShown(int) {
    UpdateCaret();
    viewport()->update();
}

void CCellscribeView::OnPageSizeChanged() {
    RecalcLayout(viewport()->width(), viewport()->height(), false);
    input_.Clamp(Page());
    UpdateCaret();
    UpdateScrollSizes();
    viewport()->update();
}
