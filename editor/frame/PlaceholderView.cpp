#include "frame/PlaceholderView.h"

#include <algorithm>

#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>

#include "gbk/Gbk.h"
#include "page/CellAttr.h"
#include "settings/AppOptions.h"

CPlaceholderView::CPlaceholderView(CCellscribeDoc& document, CAppOptions& options, QWidget* parent)
    : QAbstractScrollArea(parent), document_(document), options_(options) {
    setObjectName(QStringLiteral("CellscribeView"));
    document_.AddObserver(this);
    document_.SetCaretHost(this);
    setFocusPolicy(Qt::StrongFocus);
}

CPlaceholderView::~CPlaceholderView() {
    document_.RemoveObserver(this);
    document_.SetCaretHost(nullptr);
}

void CPlaceholderView::RecalcLayout() {
    const int w = document_.PageWidth(), h = document_.PageHeight();
    if (w <= 0 || h <= 0) return;
    const QSize client = viewport()->size();
    int cell = 1;
    switch (options_.CanvasMode) {
    case 0:
        cell = std::min(client.width() / w, client.height() / (2 * h));
        break;
    case 1:
        cell = client.width() / w;
        break;
    case 2:
        cell = client.width() / std::max(1, options_.FixColCount);
        break;
    case 3:
        cell = options_.FixGridSize;
        break;
    default:
        cell = 1;
    }
    cellWidth_ = std::max(1, cell);
    const int pageW = w * cellWidth_, pageH = h * 2 * cellWidth_;
    horizontalScrollBar()->setRange(0, std::max(0, pageW - client.width()));
    verticalScrollBar()->setRange(0, std::max(0, pageH - client.height()));
    horizontalScrollBar()->setSingleStep(cellWidth_);
    verticalScrollBar()->setSingleStep(2 * cellWidth_);
    viewport()->update();
}

void CPlaceholderView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    RecalcLayout();
}

void CPlaceholderView::paintEvent(QPaintEvent* event) {
    QPainter p(viewport());
    p.fillRect(event->rect(), QColor(128, 128, 128));
    if (document_.FrameCount() == 0) return;
    const CAnsiPage& page = document_.CurrentPage();
    const int cw = cellWidth_, ch = 2 * cellWidth_;
    p.translate(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
    QFont font(QString::fromStdString(gbk::ToUtf8(options_.DefaultFont)));
    font.setPixelSize(ch);
    p.setFont(font);
    for (int row = 0; row < page.Height(); ++row) {
        const std::uint8_t* text = page.TextRow(row);
        for (int col = 0; col < page.Width();) {
            const CellAttr a = page.Attr(col, row);
            const int len = (gbk::IsLeadByte(text[col]) && col + 1 < page.Width()) ? 2 : 1;
            const QRect cellRect(col * cw, row * ch, len * cw, ch);
            p.fillRect(cellRect, QColor::fromRgb(BackgroundColour(a)));
            if (text[col] != ' ') {
                p.setPen(QColor::fromRgb(TextColour(a)));
                std::string bytes(reinterpret_cast<const char*>(text + col), len);
                p.drawText(cellRect, Qt::AlignLeft | Qt::AlignVCenter,
                           QString::fromStdU16String(gbk::ToUtf16(bytes)));
            }
            col += len;
        }
    }
    if (options_.ShowGrid) {
        p.setPen(QColor(92, 92, 92));
        for (int r = 0; r <= page.Height(); ++r)
            p.drawLine(0, r * ch, page.Width() * cw, r * ch);
        for (int c = 0; c <= page.Width(); ++c)
            p.drawLine(c * cw, 0, c * cw, page.Height() * ch);
    }
}
