#include "frame/ColorBox.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStatusTipEvent>

#include "lang/StringIds.h"
#include "lang/StringTable.h"
#include "page/CellAttr.h"
#include "session/EditSession.h"
#include "shell/UiText.h"

using namespace color_box;

namespace {

QColor PaletteColour(const std::uint32_t* palette, int entry) {
    return QColor::fromRgb(palette[entry & 15]);
}

QRect ToQRect(const PixelRect& r) {
    return QRect(r.x, r.y, r.width, r.height);
}

// Each channel moved `share` of the way to white.
QColor TowardWhite(const QColor& c, double share) {
    auto ch = [share](int v) { return v + int((255 - v) * share); };
    return QColor(ch(c.red()), ch(c.green()), ch(c.blue()));
}

// The 12 x 12 square that stands for "no colour".
void PaintNoColour(QPainter& p, const QRect& square, bool foreground) {
    const QColor face = QApplication::palette().color(QPalette::Button);
    const QColor outer = foreground ? Qt::black : Qt::white;
    const QColor line = foreground ? QColor(Qt::white) : face;
    const QColor centre = foreground ? QColor(0, 128, 128) : QColor(255, 0, 255);
    p.fillRect(square, outer);
    p.fillRect(square.adjusted(3, 3, -3, -3), centre);
    p.setPen(line);
    p.setBrush(Qt::NoBrush);
    p.drawRect(square.adjusted(1, 1, -2, -2));
    p.setPen(face);
    p.drawPoint(square.topLeft());
    p.drawPoint(square.topRight());
    p.drawPoint(square.bottomLeft());
    p.drawPoint(square.bottomRight());
}

} // namespace

CColorBox::CColorBox(CEditSession& session, QWidget* parent) : QWidget(parent), session_(session) {
    setObjectName(QStringLiteral("ColorBox"));
    setProperty("userData", kUserData);
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    // The right button picks the background: the bars' menu of the main
    // window must not open here and take the button's release.
    setContextMenuPolicy(Qt::PreventContextMenu);
    ApplyTexts();
    languageListener_ = lang::AddListener([this] { ApplyTexts(); });
    resize(sizeHint());
    session_.AddObserver(this);
}

CColorBox::~CColorBox() {
    lang::RemoveListener(languageListener_);
    session_.RemoveObserver(this);
}

void CColorBox::ApplyTexts() {
    // The status text, a line break, then the tooltip.
    const QStringList lines = ui::String(str::ColourBoxPrompt).split(QLatin1Char('\n'));
    setStatusTip(lines.value(0));
    setToolTip(lines.value(1));
}

QSize CColorBox::sizeHint() const {
    const PixelRect r = ControlRect(orientation_);
    return QSize(r.width, r.height);
}

void CColorBox::SetOrientation(BoxOrientation o) {
    if (o == orientation_) return;
    orientation_ = o;
    hasHover_ = false;
    resize(sizeHint());
    update();
}

bool CColorBox::HoverCell(Cell* cell) const {
    if (hasHover_ && cell) *cell = hover_;
    return hasHover_;
}

void CColorBox::OnSessionChanged(unsigned changes, int, int) {
    if (changes & session_change::Attr) update();
}

QImage CColorBox::Render() const {
    QImage image(size(), QImage::Format_RGB32);
    QPainter p(&image);
    Paint(p);
    return image;
}

void CColorBox::paintEvent(QPaintEvent*) {
    // Drawn off-screen and copied in one block, so a click never flickers.
    const QImage image = Render();
    QPainter p(this);
    p.drawImage(0, 0, image);
}

void CColorBox::Paint(QPainter& p) const {
    const QColor face = QApplication::palette().color(QPalette::Button);
    p.fillRect(rect(), face);

    const CellAttr& a = session_.CurrentAttr();
    // The page's own colours: the VGA's for CP437 art, a picture's own palette.
    const std::uint32_t* palette = session_.HasPage() ? session_.Page().Palette() : kPalette;
    p.setPen(QApplication::palette().color(QPalette::Dark));
    p.setBrush(Qt::NoBrush);
    p.drawRect(ToQRect(IndicatorFrame(orientation_)).adjusted(0, 0, -1, -1));
    auto square = [&](const PixelRect& r, bool ignored, int entry, bool foreground) {
        const QRect q = ToQRect(r);
        if (ignored)
            PaintNoColour(p, q, foreground);
        else
            p.fillRect(q, PaletteColour(palette, entry));
        p.setPen(Qt::black);
        p.setBrush(Qt::NoBrush);
        p.drawRect(q.adjusted(0, 0, -1, -1));
    };
    square(BackgroundSquare(orientation_), session_.IgnoreBackground(), a.background, false);
    square(ForegroundSquare(orientation_), session_.IgnoreForeground(),
           a.foreground + 8 * (a.bold ? 1 : 0), true);

    for (const Cell& c : Cells(orientation_)) {
        const QRect q = ToQRect(c.swatch);
        if (c.palette == kNoColour) {
            // Row 0 sets the background, row 1 the foreground.
            PaintNoColour(p, q, c.row == 1);
        } else {
            p.fillRect(q, PaletteColour(palette, c.palette));
            p.setPen(QApplication::palette().color(QPalette::Dark));
            p.drawRect(q.adjusted(0, 0, -1, -1));
        }
    }

    if (hasHover_) {
        const QColor highlight = QApplication::palette().color(QPalette::Highlight);
        const QRect inner = ToQRect(HoverInner(hover_));
        QPen pen(TowardWhite(highlight, buttonHeld_ ? 0.5 : 0.7), 2);
        pen.setJoinStyle(Qt::MiterJoin);
        p.setPen(pen);
        p.drawRect(inner.adjusted(1, 1, -1, -1));
        p.setPen(QPen(highlight, 1));
        p.drawRect(ToQRect(HoverOuter(hover_)).adjusted(0, 0, -1, -1));
    }
}

void CColorBox::SetHover(int x, int y) {
    Cell cell;
    const bool hit = rect().contains(x, y) && HitTest(orientation_, x, y, &cell);
    if (hit == hasHover_ && (!hit || (cell.row == hover_.row && cell.column == hover_.column)))
        return;
    hasHover_ = hit;
    hover_ = cell;
    update();
}

void CColorBox::ShowStatus(bool on) {
    if (on == statusShown_) return;
    statusShown_ = on;
    // Climbs to the main window's status bar; an empty text gives back "就绪".
    QStatusTipEvent tip(on ? statusTip() : QString());
    QApplication::sendEvent(this, &tip);
}

void CColorBox::mouseMoveEvent(QMouseEvent* event) {
    ShowStatus(rect().contains(event->position().toPoint()));
    SetHover(event->position().toPoint().x(), event->position().toPoint().y());
}

void CColorBox::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton) {
        buttonHeld_ = true;
        update();
    }
}

void CColorBox::mouseDoubleClickEvent(QMouseEvent* event) {
    mousePressEvent(event);
}

void CColorBox::mouseReleaseEvent(QMouseEvent* event) {
    buttonHeld_ = false;
    const QPoint at = event->position().toPoint();
    Cell cell;
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    if (HitTest(orientation_, at.x(), at.y(), &cell)) {
        if (event->button() == Qt::LeftButton) LeftClick(cell, ctrl);
        if (event->button() == Qt::RightButton) RightClick(cell, ctrl);
    }
    SetHover(at.x(), at.y());
    update();
}

void CColorBox::leaveEvent(QEvent*) {
    ShowStatus(false);
    if (buttonHeld_) return;
    hasHover_ = false;
    update();
}

void CColorBox::LeftClick(const Cell& cell, bool ctrl) {
    if (cell.palette == kNoColour) {
        session_.SetIgnoreForeground(true);
        return;
    }
    session_.SetIgnoreForeground(false);
    session_.SetForegroundIndex(cell.palette, ctrl);
}

void CColorBox::RightClick(const Cell& cell, bool ctrl) {
    if (cell.palette == kNoColour) {
        session_.SetIgnoreBackground(true);
        return;
    }
    // The current background's own swatch changes nothing, unless it ends
    // "no colour": then the click is the way back to a real background.
    if (cell.row == 0 && cell.palette == session_.CurrentAttr().background &&
        !session_.IgnoreBackground())
        return;
    session_.SetIgnoreBackground(false);
    session_.SetBackgroundIndex(cell.palette % 8, ctrl);
}
