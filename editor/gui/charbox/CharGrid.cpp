#include "charbox/CharGrid.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include "codepage/CodePage.h"
#include "command/ShortcutKey.h"
#include "render/VgaFont.h"

namespace {

const QColor kChosenFill(0, 95, 215);
const QColor kPressedFill(255, 0, 255);
const QColor kHoverFill(255, 255, 0);

} // namespace

int CCharGrid::VirtualKey(int qtKey, Qt::KeyboardModifiers modifiers) {
    const bool keypad = modifiers & Qt::KeypadModifier;
    switch (qtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return vk::Return;
    case Qt::Key_Home:
        return vk::Home;
    case Qt::Key_End:
        return vk::End;
    case Qt::Key_PageUp:
        return vk::Prior;
    case Qt::Key_PageDown:
        return vk::Next;
    case Qt::Key_Left:
        return vk::Left;
    case Qt::Key_Right:
        return vk::Right;
    case Qt::Key_Up:
        return vk::Up;
    case Qt::Key_Down:
        return vk::Down;
    case Qt::Key_Insert:
    case Qt::Key_0:
        return keypad ? vk::Numpad0 : 0;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        return keypad ? vk::Add : 0xBB;
    case Qt::Key_Minus:
    case Qt::Key_Underscore:
        return keypad ? vk::Subtract : 0xBD;
    case Qt::Key_Slash:
        return keypad ? vk::Divide : 0;
    default:
        return 0;
    }
}

CCharGrid::CCharGrid(QWidget* parent) : QAbstractScrollArea(parent) {
    setObjectName(QStringLiteral("CharGrid"));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    viewport()->setMouseTracking(true);
    viewport()->setCursor(Qt::PointingHandCursor);
    // Clicks type into the editing view, which keeps the keyboard focus.
    setFocusPolicy(Qt::NoFocus);
    model_.SetText({});
    updateGeometry();
}

void CCharGrid::SetText(const std::string& gbk) {
    model_.SetText(gbk);
    updateGeometry();
}

void CCharGrid::SetRows(std::vector<std::u16string> rows) {
    model_.SetRows(std::move(rows));
    updateGeometry();
}

void CCharGrid::SetCodePage(int codePage) {
    model_.SetCodePage(codePage);
    viewport()->update();
}

void CCharGrid::SetGridSize(int size) {
    model_.SetGridSize(size);
    updateGeometry();
}

void CCharGrid::SetFontFamily(const QString& family) {
    fontFamily_ = family;
    viewport()->update();
}

void CCharGrid::SetGlyphFont(const vga_font::Font* font) {
    if (!font && !glyphFont_) return;
    if (font && glyphFont_ && font->id == glyphFont_->id) return;
    if (font)
        glyphFont_ = *font;
    else
        glyphFont_.reset();
    viewport()->update();
}

void CCharGrid::updateGeometry() {
    model_.SetClientSize(viewport()->width(), viewport()->height());
    syncScrollBars();
    viewport()->update();
}

void CCharGrid::syncScrollBars() {
    syncing_ = true;
    horizontalScrollBar()->setRange(0, model_.MaxScrollX());
    horizontalScrollBar()->setPageStep(std::max(1, model_.PageColumns()));
    horizontalScrollBar()->setValue(model_.ScrollX());
    verticalScrollBar()->setRange(0, model_.MaxScrollY());
    verticalScrollBar()->setPageStep(std::max(1, model_.PageRows()));
    verticalScrollBar()->setValue(model_.ScrollY());
    syncing_ = false;
}

void CCharGrid::scrollContentsBy(int, int) {
    if (syncing_) return;
    model_.ScrollToX(horizontalScrollBar()->value());
    model_.ScrollToY(verticalScrollBar()->value());
    if (lastPointer_.x() >= 0) model_.HoverAt(lastPointer_.x(), lastPointer_.y());
    viewport()->update();
}

void CCharGrid::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateGeometry();
}

QRect CCharGrid::CellRect(const GridCell& cell) const {
    const int k = model_.CellSize();
    return QRect((cell.column - model_.ScrollX()) * k, (cell.row - model_.ScrollY()) * k, k, k);
}

void CCharGrid::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const QPalette& pal = palette();
    const QRect area = event->rect();
    painter.fillRect(area, pal.color(QPalette::Base));
    const int k = model_.CellSize();

    painter.setPen(pal.color(QPalette::Mid));
    for (int x = area.left() / k * k; x <= area.right(); x += k)
        painter.drawLine(x, area.top(), x, area.bottom());
    for (int y = area.top() / k * k; y <= area.bottom(); y += k)
        painter.drawLine(area.left(), y, area.right(), y);

    QFont font(fontFamily_);
    font.setPointSizeF(model_.FontPoints());
    painter.setFont(font);
    const QFontMetrics metrics(font);
    // A bitmap glyph at the largest whole zoom that fits the cell, centred.
    const vga_font::Font* glyphs = GlyphFont();
    const int zoom = glyphs ? std::max(1, std::min((k - 2) / glyphs->width,
                                                   (k - 2) / glyphs->height))
                            : 1;
    auto drawGlyph = [&](const QRect& r, std::uint8_t b, const QColor& colour) {
        const int left = r.left() + (k - glyphs->width * zoom) / 2;
        const int top = r.top() + std::max(1, (k - glyphs->height * zoom) / 2);
        for (int y = 0; y < glyphs->height; ++y)
            for (int x = 0; x < glyphs->width; ++x)
                if (vga_font::Pixel(*glyphs, b, x, y))
                    painter.fillRect(left + x * zoom, top + y * zoom, zoom, zoom, colour);
    };
    auto drawChar = [&](const GridCell& cell, const QColor& wanted) {
        const QRect r = CellRect(cell);
        // What the document's code page lacks shows, greyed, and cannot be chosen.
        const QColor colour =
            model_.Enabled(cell) ? wanted : pal.color(QPalette::Disabled, QPalette::Text);
        const char16_t ch = model_.CharAt(cell);
        if (glyphs) {
            const int b = codepage::UnicodeToCp437(ch);
            if (b >= 0) {
                drawGlyph(r, static_cast<std::uint8_t>(b), colour);
                return;
            }
        }
        painter.setPen(colour);
        painter.drawText(r.left() + 4, r.top() + 4 + metrics.ascent(), QString(QChar(ch)));
    };

    const int firstRow = model_.ScrollY(), lastRow = firstRow + viewport()->height() / k + 1;
    const int firstColumn = model_.ScrollX();
    const int lastColumn = firstColumn + viewport()->width() / k + 1;
    for (int row = firstRow; row <= lastRow && row < model_.RowCount(); ++row) {
        const int length = int(model_.Rows()[row].size());
        for (int column = firstColumn; column <= lastColumn && column < length; ++column)
            drawChar({column, row}, pal.color(QPalette::Text));
    }
    if (const auto chosen = model_.Chosen()) {
        const QRect r = CellRect(*chosen);
        painter.fillRect(
            QRect(QPoint(r.left() + 2, r.top() + 2), QPoint(r.left() + k - 2, r.top() + k - 2)),
            kChosenFill);
        drawChar(*chosen, pal.color(QPalette::HighlightedText));
    }
    if (const auto hover = model_.Hover()) {
        const QRect r = CellRect(*hover);
        const QRect box(r.left() + 2, r.top() + 2, 15, 15);
        painter.fillRect(box, model_.Pressed() ? kPressedFill : kHoverFill);
        drawChar(*hover, pal.color(model_.Pressed() ? QPalette::HighlightedText : QPalette::Text));
    }
}

// --- pointer ----------------------------------------------------------------------

void CCharGrid::setHoverAt(const QPoint& pos) {
    if (!viewport()->rect().contains(pos)) {
        if (model_.SetHover(std::nullopt)) viewport()->update();
        return;
    }
    if (model_.HoverAt(pos.x(), pos.y())) viewport()->update();
}

void CCharGrid::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    if (pos == lastPointer_) return;
    lastPointer_ = pos;
    setHoverAt(pos);
}

void CCharGrid::leaveEvent(QEvent*) {
    lastPointer_ = QPoint(-1, -1);
    if (model_.SetHover(std::nullopt)) viewport()->update();
}

void CCharGrid::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    setHoverAt(event->position().toPoint());
    if (model_.Hover()) {
        model_.SetPressed(true);
        viewport()->update();
    }
}

void CCharGrid::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !model_.Pressed()) return;
    model_.SetPressed(false);
    viewport()->update();
    if (const auto hover = model_.Hover()) InsertCharacter(*hover);
}

void CCharGrid::wheelEvent(QWheelEvent* event) {
    const int notches = event->angleDelta().y() / 120;
    const bool horizontal = event->modifiers() & Qt::ControlModifier;
    if (notches != 0 && model_.Wheel(horizontal, notches, wheelLines_)) {
        syncScrollBars();
        viewport()->update();
    }
    setHoverAt(event->position().toPoint());
    event->accept();
}

void CCharGrid::contextMenuEvent(QContextMenuEvent* event) {
    emit contextMenuAt(event->globalPos());
    event->accept();
}

// --- keys and insertion -------------------------------------------------------------

void CCharGrid::keyPressEvent(QKeyEvent* event) {
    const int key = VirtualKey(event->key(), event->modifiers());
    if (key == 0) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    KeyDown(key);
}

void CCharGrid::KeyDown(int virtualKey) {
    switch (model_.KeyDown(virtualKey)) {
    case CCharGridModel::KeyResult::Insert:
        InsertCharacter(*model_.Hover());
        break;
    case CCharGridModel::KeyResult::Resized:
        updateGeometry();
        break;
    case CCharGridModel::KeyResult::Moved:
        syncScrollBars();
        viewport()->update();
        break;
    case CCharGridModel::KeyResult::Ignored:
        break;
    }
}

void CCharGrid::InsertCharacter(const GridCell& cell) {
    const char16_t ch = model_.CharAt(cell);
    if (ch == 0) return;
    model_.SetChosen(cell);
    viewport()->update();
    emit characterChosen(ch);
}
