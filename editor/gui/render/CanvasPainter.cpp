#include "render/CanvasPainter.h"

#include <QBrush>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
#include <QTransform>
#include <algorithm>
#include <cmath>

#include "codepage/CodePage.h"
#include "gbk/Gbk.h"
#include "page/AnsiPage.h"
#include "render/CellGlyphs.h"
#include "render/GbkDecode.h"
#include "render/PageGlyphs.h"
#include "render/VgaFont.h"
#include "render/VgaGlyphs.h"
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

// One grid line of the two-tone pattern, `length` pixels long plus one, so
// that a line can start on either tone: pixel k is light when k is even.
// Lines are copied out of it rather than filled with the pattern brush, which
// costs a textured fill per line. Kept per thread, grown on demand.
const QImage& GridStrip(int length, bool vertical) {
    thread_local QImage strips[2];
    QImage& strip = strips[vertical ? 1 : 0];
    const int have = vertical ? strip.height() : strip.width();
    if (have < length + 1) {
        const int n = std::max(length + 1, 2 * have);
        strip = vertical ? QImage(1, n, QImage::Format_RGB32) : QImage(n, 1, QImage::Format_RGB32);
        const QRgb light = qRgb(156, 156, 156), dark = qRgb(92, 92, 92);
        for (int k = 0; k < n; ++k)
            strip.setPixel(vertical ? 0 : k, vertical ? k : 0, k % 2 == 0 ? light : dark);
    }
    return strip;
}

// True when page pixels land on device pixels one to one (shifted by whole
// pixels) on a raster device, so grid lines can be copied in.
bool PixelExact(QPainter& p) {
    if (!p.paintEngine() || p.paintEngine()->type() != QPaintEngine::Raster) return false;
    const QTransform t = p.combinedTransform();
    return t.type() <= QTransform::TxTranslate && t.dx() == std::round(t.dx()) &&
           t.dy() == std::round(t.dy());
}

// The image a painter draws into one to one, or null.
QImage* PixelExactImage(QPainter& p) {
    if (!PixelExact(p)) return nullptr;
    QPaintDevice* device = p.device();
    if (!device || device->devType() != QInternal::Image) return nullptr;
    QImage& image = *static_cast<QImage*>(device);
    const QImage::Format f = image.format();
    if ((f != QImage::Format_RGB32 && f != QImage::Format_ARGB32 &&
         f != QImage::Format_ARGB32_Premultiplied) ||
        image.devicePixelRatio() != 1 || !image.isDetached() ||
        p.compositionMode() != QPainter::CompositionMode_SourceOver || p.opacity() != 1)
        return nullptr;
    return &image;
}

// The grid written straight into the pixels of the image being painted: the
// cheapest form, for the view's and the export's own images. Only for an
// unshared image painted one to one (see PixelExact), plainly; false when it
// does not apply. With `ground` (the image as the backgrounds left it) a
// pixel the text has changed since is a glyph's and keeps its colour.
bool WriteGridPixels(QPainter& p, const std::vector<int>& rowLines,
                     const std::vector<int>& columnLines, int x0, int x1, int y0, int y1,
                     const QImage* ground) {
    QImage* target = PixelExactImage(p);
    if (!target) return false;
    QImage& image = *target;
    const QTransform t = p.combinedTransform();
    const int dx = int(t.dx()), dy = int(t.dy());
    // What may be drawn, in page pixels: the image, within each rectangle of the clip.
    const QRect whole = image.rect().translated(-dx, -dy);
    QRegion region(whole);
    if (p.hasClipping()) region = p.clipRegion() & whole;
    const QRgb light = qRgb(156, 156, 156), dark = qRgb(92, 92, 92);
    auto put = [&](int x, int y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y + dy)) + dx;
        if (ground) {
            const auto* under = reinterpret_cast<const QRgb*>(ground->constScanLine(y + dy)) + dx;
            if (line[x] != under[x]) return;
        }
        line[x] = ((x + y) & 1) ? dark : light;
    };
    for (const QRect& allowed : region) {
        // Rows of pixels along [x0, x1), columns along [y0, y1); the last line
        // of each lies on the page's far edge, just outside those ranges.
        const QRect rows =
            allowed & QRect(QPoint(x0, allowed.top()), QPoint(x1 - 1, allowed.bottom()));
        const QRect columns =
            allowed & QRect(QPoint(allowed.left(), y0), QPoint(allowed.right(), y1 - 1));
        if (!rows.isEmpty())
            for (int y : rowLines) {
                if (y < rows.top() || y > rows.bottom()) continue;
                for (int x = rows.left(); x <= rows.right(); ++x)
                    put(x, y);
            }
        if (columns.isEmpty()) continue;
        std::vector<int> xs; // the column lines inside the clip
        for (int x : columnLines)
            if (x >= columns.left() && x <= columns.right()) xs.push_back(x);
        for (int y = columns.top(); y <= columns.bottom(); ++y)
            for (int x : xs)
                put(x, y);
    }
    return true;
}

struct CellLook {
    QRgb fg;
    QRgb bg;
    int font;
    bool underline;
    bool hidden; // blinking cell in the blank phase
    const vga_font::Font* vga; // the font of a CP437 cell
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
        QImage* image = style.showGrid ? PixelExactImage(p) : nullptr;
        if (image) {
            // The grid goes on the cells' ground and never over a glyph's
            // pixels: what the text changed after the backgrounds is kept.
            for (int row = cells.top; row <= cells.bottom; ++row)
                PaintRow(p, page, row, cells.left, cells.right, style, !pictureShown,
                         RowPass::Backgrounds);
            const QImage ground = image->copy();
            for (int row = cells.top; row <= cells.bottom; ++row)
                PaintRow(p, page, row, cells.left, cells.right, style, !pictureShown,
                         RowPass::Text);
            if (style.onionPrevious || style.onionNext) PaintOnionSkin(p, page, cells, style);
            PaintGrid(p, page, cells, clip, style, &ground);
        } else {
            for (int row = cells.top; row <= cells.bottom; ++row)
                PaintRow(p, page, row, cells.left, cells.right, style, !pictureShown);
            if (style.onionPrevious || style.onionNext) PaintOnionSkin(p, page, cells, style);
            if (style.showGrid) PaintGrid(p, page, cells, clip, style, nullptr);
        }
    }
    if (style.hasSelection) PaintSelection(p, style);
    p.restore();
}

void CCanvasPainter::PaintOnionSkin(QPainter& p, const CAnsiPage& page, const CellRect& cells,
                                    const CanvasStyle& style) {
    const int w = std::max(1, style.cellWidth);
    const int h = 2 * w;
    // Only the empty cells show the other frames: what is drawn stays clear.
    QRegion empty;
    for (int row = cells.top; row <= cells.bottom; ++row) {
        const std::uint8_t* text = page.TextRow(row);
        int runStart = -1;
        for (int col = 0; col <= cells.right + 1; ++col) {
            bool blank = false;
            if (col <= cells.right) {
                const std::uint8_t b = text[col];
                const CellAttr a = page.Attr(col, row);
                blank = (b == ' ' || b == 0) && !page.IsLeadCell(col, row) &&
                        !(col > 0 && page.IsLeadCell(col - 1, row)) && !a.underline &&
                        BackgroundColourIndex(a, page.IceColours()) == 0;
            }
            if (blank && runStart < 0) runStart = col;
            if (!blank && runStart >= 0) {
                if (col > cells.left) {
                    const int from = std::max(runStart, cells.left);
                    empty += QRect(from * w, row * h, (col - from) * w, h);
                }
                runStart = -1;
            }
        }
    }
    if (empty.isEmpty()) return;
    CanvasStyle faint = style;
    faint.onionPrevious = faint.onionNext = nullptr;
    faint.blinkPhase = false;
    faint.displayMode = kLayerText | kLayerBackground;
    const struct {
        const CAnsiPage* page;
        qreal opacity;
    } layers[] = {{style.onionNext, 0.18}, {style.onionPrevious, 0.32}};
    for (const auto& layer : layers) {
        const CAnsiPage* other = layer.page;
        if (!other || other->Width() != page.Width() || other->Height() != page.Height()) continue;
        p.save();
        p.setClipRegion(empty, Qt::IntersectClip);
        p.setOpacity(layer.opacity);
        for (int row = cells.top; row <= cells.bottom; ++row)
            PaintRow(p, *other, row, cells.left, cells.right, faint, true);
        p.restore();
    }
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
                              const CanvasStyle& style, bool opaque, RowPass pass) {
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

    const bool ice = page.IceColours();
    const std::uint32_t* palette = page.Palette();
    // CP437 is drawn with bitmap glyphs: the picture's own font or the VGA's.
    const bool bitmapGlyphs = page.CodePage() == codepage::kCp437;
    const page_glyphs::Banks banks = bitmapGlyphs ? page_glyphs::Of(page) : page_glyphs::Banks{};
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
        l.bg = backgroundLayer ? Rgb(palette[BackgroundColourIndex(a, ice)]) : Rgb(0);
        l.fg = textLayer ? Rgb(palette[TextColourIndex(a)]) : l.bg;
        l.font = a.font;
        l.underline = a.underline != 0;
        l.hidden = style.blinkPhase && a.blink && !ice;
        l.vga = banks.For(a);
        prevPacked = packedAttr;
        prevLook = l;
    }

    // Backgrounds, one rectangle per run of equal colour.
    if (opaque && pass != RowPass::Text) {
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
    const bool drawText = (textLayer || !opaque) && pass != RowPass::Backgrounds;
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

        // CP437 is drawn a cell a glyph, in the page's bitmap font.
        const bool vga = bitmapGlyphs && banks.font[0];
        for (int c = first; vga && c <= last; ++c) {
            const CellLook& look = looks[c - first];
            if (look.hidden) continue;
            // Blank in the VGA font; a picture's own font may draw anything there.
            if (look.vga->id == 0 && (text[c] == ' ' || text[c] == 0 || text[c] == 0xFF)) continue;
            p.drawImage(QPoint(c * w, top), vga_glyphs::Glyph(*look.vga, text[c], look.fg, w, h));
        }
        for (int c = first; !vga && c <= last;) {
            const bool pair = codepage::OpensTwoByte(page.CodePage(), text[c]) && c + 1 < width;
            const int span = pair ? 2 : 1;
            const char32_t cp = pair ? gbkdecode::Pair(page.CodePage(), text[c], text[c + 1])
                                     : gbkdecode::Single(page.CodePage(), text[c]);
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
                               const QRect& clip, const CanvasStyle& style,
                               const QImage* ground) {
    const int w = style.cellWidth;
    const int h = 2 * w;
    // Lines run across the whole page; only the part inside the clip is drawn.
    const int x0 = std::max(0, clip.left());
    const int x1 = std::min(page.Width() * w, clip.left() + clip.width());
    const int y0 = std::max(0, clip.top());
    const int y1 = std::min(page.Height() * h, clip.top() + clip.height());
    if (PixelExact(p)) {
        // Pixel (x, y) of a line is light when x + y is even, as with the brush.
        std::vector<int> rowLines, columnLines;
        for (int r = cells.top; r <= cells.bottom + 1; ++r)
            rowLines.push_back(r * h);
        for (int k = cells.left; k <= cells.right + 1; ++k)
            columnLines.push_back(k * w);
        if (x1 > x0 && y1 > y0 &&
            WriteGridPixels(p, rowLines, columnLines, x0, x1, y0, y1, ground))
            return;
        if (x1 > x0) {
            const QImage& strip = GridStrip(x1 - x0, false);
            for (int r = cells.top; r <= cells.bottom + 1; ++r)
                p.drawImage(QPoint(x0, r * h), strip, QRect((x0 + r * h) & 1, 0, x1 - x0, 1));
        }
        if (y1 > y0) {
            const QImage& strip = GridStrip(y1 - y0, true);
            for (int k = cells.left; k <= cells.right + 1; ++k)
                p.drawImage(QPoint(k * w, y0), strip, QRect(0, (k * w + y0) & 1, 1, y1 - y0));
        }
        return;
    }
    const QBrush& brush = GridBrush();
    p.save();
    p.setBrushOrigin(0, 0);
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
