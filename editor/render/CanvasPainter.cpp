#include "render/CanvasPainter.h"

#include <QBrush>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "gbk/Gbk.h"
#include "page/AnsiPage.h"
#include "render/CellGlyphs.h"
#include "render/GbkDecode.h"
#include "render/ViewFonts.h"

namespace {

QRgb Rgb(std::uint32_t rrggbb) {
    return 0xFF000000u | rrggbb;
}

// The two-tone grid pattern: the greys alternate pixel by pixel.
const QBrush& GridBrush() {
    static const QBrush brush = [] {
        QImage tile(2, 2, QImage::Format_RGB32);
        const QRgb light = qRgb(156, 156, 156), dark = qRgb(92, 92, 92);
        tile.setPixel(0, 0, light);
        tile.setPixel(1, 1, light);
        tile.setPixel(1, 0, dark);
        tile.setPixel(0, 1, dark);
        return QBrush(tile);
    }();
    return brush;
}

struct CellLook {
    QRgb fg;
    QRgb bg;
    int font;
    bool underline;
    bool hidden; // blinking cell in the blank phase
};

} // namespace

CCanvasPainter::CCanvasPainter() = default;
CCanvasPainter::~CCanvasPainter() = default;

CellRect CCanvasPainter::VisibleCells(const QRect& clip, int cellWidth, int pageWidth,
                                      int pageHeight) {
    if (clip.isEmpty() || cellWidth <= 0 || pageWidth <= 0 || pageHeight <= 0) return {};
    const int cellHeight = 2 * cellWidth;
    // QRect's right and bottom are inclusive, which is exactly "one less when
    // the exclusive edge falls on a cell boundary".
    CellRect r;
    r.left = std::max(0, clip.left() / cellWidth);
    r.top = std::max(0, clip.top() / cellHeight);
    r.right = std::min(pageWidth - 1, clip.right() / cellWidth);
    r.bottom = std::min(pageHeight - 1, clip.bottom() / cellHeight);
    if (clip.right() < 0 || clip.bottom() < 0) return {};
    return r;
}

CCanvasPainter::Face& CCanvasPainter::FaceFor(const QString& name, int cellWidth) {
    for (auto& f : faces_)
        if (f->cellWidth == cellWidth && f->name == name) return *f;
    // Faces of an old cell size are useless once the layout changed.
    faces_.erase(
        std::remove_if(faces_.begin(), faces_.end(),
                       [&](const std::unique_ptr<Face>& f) { return f->cellWidth != cellWidth; }),
        faces_.end());
    auto face = std::make_unique<Face>();
    face->name = name;
    face->cellWidth = cellWidth;
    face->font = CellFont(name, cellWidth);
    face->raw = QRawFont::fromFont(face->font);
    const qreal cellHeight = 2.0 * cellWidth;
    const qreal ascent = face->raw.isValid() ? face->raw.ascent() : cellHeight * 0.8;
    const qreal descent = face->raw.isValid() ? face->raw.descent() : cellHeight * 0.2;
    // The em square is as high as the cell; share any extra line height of the
    // face evenly above and below so ideographs sit centred in their cells.
    const qreal extra = ascent + descent - cellHeight;
    face->baseline = std::round(ascent - extra / 2);
    faces_.push_back(std::move(face));
    return *faces_.back();
}

const CCanvasPainter::Glyph& CCanvasPainter::GlyphOf(Face& face, char32_t cp) {
    auto it = face.glyphs.find(cp);
    if (it != face.glyphs.end()) return *it;
    Glyph g;
    const QString text = QString::fromUcs4(&cp, 1);
    QList<quint32> indexes =
        face.raw.isValid() ? face.raw.glyphIndexesForString(text) : QList<quint32>();
    if (indexes.size() == 1 && indexes[0] != 0) {
        g.index = indexes[0];
        QList<QPointF> adv = face.raw.advancesForGlyphIndexes(indexes);
        g.advance = adv.isEmpty() ? 0 : adv[0].x();
    } else {
        g.missing = true;
        g.advance = QFontMetricsF(face.font).horizontalAdvance(text);
    }
    return *face.glyphs.insert(cp, g);
}

void CCanvasPainter::Paint(QPainter& p, const CAnsiPage& page, const QRect& clip,
                           const CanvasStyle& style) {
    if (clip.isEmpty()) return;
    const int w = std::max(1, style.cellWidth);
    p.save();
    p.setClipRect(clip, Qt::IntersectClip);
    p.fillRect(clip, style.workspace);

    const bool pictureShown =
        (style.displayMode & kLayerPicture) && style.picture && !style.picture->isNull();
    if (style.displayMode & kLayerPicture) PaintPicture(p, page, clip, style);

    const CellRect cells = VisibleCells(clip, w, page.Width(), page.Height());
    if (!cells.IsEmpty()) {
        for (int row = cells.top; row <= cells.bottom; ++row)
            PaintRow(p, page, row, cells.left, cells.right, style, !pictureShown);
        if (style.showGrid) PaintGrid(p, page, cells, clip, style);
    }
    if (style.hasSelection) PaintSelection(p, style);
    p.restore();
}

void CCanvasPainter::PaintPicture(QPainter& p, const CAnsiPage& page, const QRect& clip,
                                  const CanvasStyle& style) {
    const int w = style.cellWidth;
    const QRect pageArea(0, 0, page.Width() * w, page.Height() * 2 * w);
    p.fillRect(pageArea.intersected(clip), Qt::black);
    if (!style.picture || style.picture->isNull()) return;
    const QImage& pic = *style.picture;
    p.save();
    // A picture larger than the page stays on the page.
    p.setClipRect(pageArea, Qt::IntersectClip);
    switch (style.backPicMode) {
    case kPictureCentred:
        p.drawImage(
            QPoint((pageArea.width() - pic.width()) / 2, (pageArea.height() - pic.height()) / 2),
            pic);
        break;
    case kPictureStretched:
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        p.drawImage(pageArea, pic);
        break;
    default:
        p.drawImage(QPoint(0, 0), pic);
        break;
    }
    p.restore();
}

void CCanvasPainter::PaintRow(QPainter& p, const CAnsiPage& page, int row, int first, int last,
                              const CanvasStyle& style, bool opaque) {
    const int w = std::max(1, style.cellWidth);
    const int h = 2 * w;
    const int top = row * h;
    const int width = page.Width();
    // Widen to whole characters so a half in view draws the whole glyph.
    if (first > 0 && page.IsLeadCell(first - 1, row)) --first;
    if (last < width - 1 && page.IsLeadCell(last, row)) ++last;

    const bool textLayer = style.displayMode & kLayerText;
    const bool backgroundLayer = style.displayMode & kLayerBackground;
    const std::uint8_t* text = page.TextRow(row);
    const CAnsiPage::PackedAttr* attrs = page.AttrRow(row);

    const int n = last - first + 1;
    std::vector<CellLook> looks(static_cast<std::size_t>(n));
    CAnsiPage::PackedAttr prevPacked = 0;
    CellLook prevLook{};
    for (int i = 0; i < n; ++i) {
        const CAnsiPage::PackedAttr packedAttr = attrs[first + i];
        if (i > 0 && packedAttr == prevPacked) {
            looks[i] = prevLook;
            continue;
        }
        const CellAttr a = CAnsiPage::Unpack(packedAttr);
        CellLook& l = looks[i];
        l.bg = backgroundLayer ? Rgb(BackgroundColour(a)) : Rgb(0);
        l.fg = textLayer ? Rgb(TextColour(a)) : l.bg;
        l.font = a.font;
        l.underline = a.underline != 0;
        l.hidden = style.blinkPhase && a.blink;
        prevPacked = packedAttr;
        prevLook = l;
    }

    // Backgrounds, one rectangle per run of equal colour.
    if (opaque) {
        int runStart = 0;
        for (int i = 1; i <= n; ++i) {
            if (i < n && looks[i].bg == looks[runStart].bg) continue;
            p.fillRect(QRect((first + runStart) * w, top, (i - runStart) * w, h),
                       QColor::fromRgb(looks[runStart].bg));
            runStart = i;
        }
    }

    // With the text layer off the text takes the background colour; over an
    // opaque background that is nothing to draw.
    const bool drawText = textLayer || !opaque;
    if (drawText) {
        // A glyph whose hinted outline pokes a pixel out of its row would leave
        // stale pixels in the neighbouring row after a partial repaint.
        p.save();
        p.setClipRect(QRect(first * w, top, n * w, h), Qt::IntersectClip);
        Face* faces[5];
        for (int f = 0; f < 5; ++f) {
            const QString& name =
                (f <= 1 || style.fontTable[f].isEmpty()) ? style.viewFace : style.fontTable[f];
            faces[f] = &FaceFor(name, w);
        }
        auto faceOf = [&](int font) { return faces[(font >= 0 && font <= 4) ? font : 1]; };

        // Glyphs of equal colour and face are collected and drawn with one call.
        QList<quint32> runGlyphs;
        QList<QPointF> runPositions;
        QRgb runColour = 0;
        Face* runFace = nullptr;
        auto flush = [&] {
            if (runGlyphs.isEmpty()) return;
            QGlyphRun glyphRun;
            glyphRun.setRawFont(runFace->raw);
            glyphRun.setGlyphIndexes(runGlyphs);
            glyphRun.setPositions(runPositions);
            p.setPen(QColor::fromRgb(runColour));
            p.drawGlyphRun(QPointF(0, 0), glyphRun);
            runGlyphs.clear();
            runPositions.clear();
        };
        auto drawOne = [&](char32_t cp, int column, int span, QRgb fg, QRgb bg, Face& face,
                           bool batch) {
            const QRect box(column * w, top, span * w, h);
            if (cellglyphs::IsShape(cp)) {
                cellglyphs::DrawShape(p, cp, box, QColor::fromRgb(fg), QColor::fromRgb(bg));
                return;
            }
            const Glyph& g = GlyphOf(face, cp);
            const qreal x = box.left() + (box.width() - g.advance) / 2;
            const qreal y = top + face.baseline;
            if (g.missing) {
                flush();
                p.setFont(face.font);
                p.setPen(QColor::fromRgb(fg));
                p.drawText(QPointF(x, y), QString::fromUcs4(&cp, 1));
                return;
            }
            if (!batch) {
                QGlyphRun single;
                single.setRawFont(face.raw);
                single.setGlyphIndexes({g.index});
                single.setPositions({QPointF(x, y)});
                p.setPen(QColor::fromRgb(fg));
                p.drawGlyphRun(QPointF(0, 0), single);
                return;
            }
            if (!runGlyphs.isEmpty() && (runColour != fg || runFace != &face)) flush();
            runColour = fg;
            runFace = &face;
            runGlyphs.append(g.index);
            runPositions.append(QPointF(x, y));
        };

        for (int c = first; c <= last;) {
            const bool pair = gbk::IsLeadByte(text[c]) && c + 1 < width;
            const int span = pair ? 2 : 1;
            const char32_t cp =
                pair ? gbkdecode::Pair(text[c], text[c + 1]) : gbkdecode::Single(text[c]);
            const CellLook& lead = looks[c - first];
            const bool secondInView = pair && c + 1 <= last;
            const CellLook* trail = secondInView ? &looks[c + 1 - first] : nullptr;
            if (cp != 0 && cp != U' ' && cp != 0x3000) {
                const bool uniform = !pair || !trail ||
                                     (trail->fg == lead.fg && trail->font == lead.font &&
                                      trail->hidden == lead.hidden);
                if (uniform) {
                    if (!lead.hidden)
                        drawOne(cp, c, span, lead.fg, lead.bg, *faceOf(lead.font), true);
                } else {
                    // Halves of different colour: each half shows its own
                    // colour, the way terminals draw two-colour characters.
                    flush();
                    const CellLook* halves[2] = {&lead, trail};
                    for (int k = 0; k < 2; ++k) {
                        if (halves[k]->hidden) continue;
                        p.save();
                        p.setClipRect(QRect((c + k) * w, top, w, h), Qt::IntersectClip);
                        drawOne(cp, c, span, halves[k]->fg, halves[k]->bg, *faceOf(lead.font),
                                false);
                        p.restore();
                    }
                }
            }
            c += span;
        }
        flush();

        // Underlines follow the text colour of their run; blinking cells keep them.
        int runStart = -1;
        for (int i = 0; i <= n; ++i) {
            const bool on = i < n && looks[i].underline;
            if (runStart >= 0 && (!on || looks[i].fg != looks[runStart].fg)) {
                p.fillRect(QRect((first + runStart) * w, top + h - 1, (i - runStart) * w, 1),
                           QColor::fromRgb(looks[runStart].fg));
                runStart = -1;
            }
            if (on && runStart < 0) runStart = i;
        }
        p.restore();
    }
}

void CCanvasPainter::PaintGrid(QPainter& p, const CAnsiPage& page, const CellRect& cells,
                               const QRect& clip, const CanvasStyle& style) {
    const int w = style.cellWidth;
    const int h = 2 * w;
    const QBrush& brush = GridBrush();
    p.save();
    p.setBrushOrigin(0, 0);
    // Lines run across the whole page; only the part inside the clip is drawn.
    const int x0 = std::max(0, clip.left());
    const int x1 = std::min(page.Width() * w, clip.left() + clip.width());
    const int y0 = std::max(0, clip.top());
    const int y1 = std::min(page.Height() * h, clip.top() + clip.height());
    for (int r = cells.top; r <= cells.bottom + 1; ++r)
        if (x1 > x0) p.fillRect(QRect(x0, r * h, x1 - x0, 1), brush);
    for (int k = cells.left; k <= cells.right + 1; ++k)
        if (y1 > y0) p.fillRect(QRect(k * w, y0, 1, y1 - y0), brush);
    p.restore();
}

void CCanvasPainter::PaintSelection(QPainter& p, const CanvasStyle& style) {
    const int w = style.cellWidth;
    const int h = 2 * w;
    const CellRect& s = style.selection;
    if (s.IsEmpty()) return;
    const int x0 = s.left * w - (s.left > 0 ? 1 : 0);
    const int y0 = s.top * h - (s.top > 0 ? 1 : 0);
    const int x1 = (s.right + 1) * w; // exclusive
    const int y1 = (s.bottom + 1) * h;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(Qt::black, 0);
    pen.setDashPattern({1, 1});
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.setBackgroundMode(Qt::OpaqueMode);
    p.setBackground(Qt::white);
    // A 1-pixel outline of QRect(x, y, width, height) covers x .. x + width.
    p.drawRect(QRect(x0, y0, x1 - 1 - x0, y1 - 1 - y0));
    p.restore();
}
