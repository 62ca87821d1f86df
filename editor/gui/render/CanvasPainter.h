// Paints a page's cells into a QPainter in page-pixel coordinates: the layers,
// runs of equal look, underline, per-cell fonts, grid and selection frame.
// The view, printing and the PNG export all paint through this one routine.
#pragma once

#include <QFont>
#include <QHash>
#include <QRawFont>
#include <QRect>
#include <memory>
#include <vector>

#include "page/CellRect.h"
#include "render/CanvasStyle.h"

class CAnsiPage;

class CCanvasPainter {
  public:
    CCanvasPainter();
    ~CCanvasPainter();

    // `painter` maps page pixels (cell x width, row x height) to its device;
    // only the cells that meet `clip` (page pixels) are drawn.
    void Paint(QPainter& painter, const CAnsiPage& page, const QRect& clip,
               const CanvasStyle& style);

    // The cells a clip rectangle touches, clamped into the page; empty when none.
    static CellRect VisibleCells(const QRect& clip, int cellWidth, int pageWidth, int pageHeight);

  private:
    struct Glyph {
        quint32 index = 0;
        qreal advance = 0;
        bool missing = false; // not in the face: drawn through QFont's fallback
    };
    struct Face {
        QString name;
        int cellWidth = 0;
        QFont font;
        QRawFont raw;
        qreal baseline = 0; // from the cell's top
        qreal scaleX = 1;   // squeezes faces whose glyphs are wider than their cells
        QHash<char32_t, Glyph> glyphs;
    };
    Face& FaceFor(const QString& name, int cellWidth);
    const Glyph& GlyphOf(Face& face, char32_t cp);

    void PaintPicture(QPainter& p, const CAnsiPage& page, const QRect& clip,
                      const CanvasStyle& style);
    // What one pass over a row paints: with the grid on, the backgrounds go
    // first, then the grid, then the text, so a line never covers a glyph.
    enum class RowPass { Backgrounds, Text, Both };
    void PaintRow(QPainter& p, const CAnsiPage& page, int row, int first, int last,
                  const CanvasStyle& style, bool opaque, RowPass pass = RowPass::Both);
    void PaintOnionSkin(QPainter& p, const CAnsiPage& page, const CellRect& cells,
                        const CanvasStyle& style);
    // `ground`: the image as the backgrounds left it (see Paint), or null.
    void PaintGrid(QPainter& p, const CAnsiPage& page, const CellRect& cells, const QRect& clip,
                   const CanvasStyle& style, const QImage* ground);
    void PaintSelection(QPainter& p, const CanvasStyle& style);

    std::vector<std::unique_ptr<Face>> faces_;
};
