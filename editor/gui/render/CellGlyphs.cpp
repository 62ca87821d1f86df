#include "render/CellGlyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

namespace cellglyphs {
namespace {

// U+2500..U+2570, one entry each: two bits per arm (left, right, up, down:
// 0 none, 1 light, 2 heavy, 3 double), then the dash count from bit 8.
// Arcs (U+256D..U+2570) are drawn as the corners they stand for.
const unsigned short kBoxArms[] = {
    0x005, 0x00a, 0x050, 0x0a0, 0x305, 0x30a, 0x350, 0x3a0, 0x405, 0x40a, 0x450, 0x4a0, 0x044,
    0x048, 0x084, 0x088, 0x041, 0x042, 0x081, 0x082, 0x014, 0x018, 0x024, 0x028, 0x011, 0x012,
    0x021, 0x022, 0x054, 0x058, 0x064, 0x094, 0x0a4, 0x068, 0x098, 0x0a8, 0x051, 0x052, 0x061,
    0x091, 0x0a1, 0x062, 0x092, 0x0a2, 0x045, 0x046, 0x049, 0x04a, 0x085, 0x086, 0x089, 0x08a,
    0x015, 0x016, 0x019, 0x01a, 0x025, 0x026, 0x029, 0x02a, 0x055, 0x056, 0x059, 0x05a, 0x065,
    0x095, 0x0a5, 0x066, 0x069, 0x096, 0x099, 0x06a, 0x09a, 0x0a6, 0x0a9, 0x0aa, 0x205, 0x20a,
    0x250, 0x2a0, 0x00f, 0x0f0, 0x04c, 0x0c4, 0x0cc, 0x043, 0x0c1, 0x0c3, 0x01c, 0x034, 0x03c,
    0x013, 0x031, 0x033, 0x05c, 0x0f4, 0x0fc, 0x053, 0x0f1, 0x0f3, 0x04f, 0x0c5, 0x0cf, 0x01f,
    0x035, 0x03f, 0x05f, 0x0f5, 0x0ff, 0x044, 0x041, 0x011, 0x014,
};

enum Arm { kLeft = 0, kRight = 1, kUp = 2, kDown = 3 };

int ArmWeight(unsigned short v, Arm a) {
    return (v >> (2 * a)) & 3;
}

QColor Mix(const QColor& a, const QColor& b, int aParts, int bParts) {
    int n = aParts + bParts;
    return QColor((a.red() * aParts + b.red() * bParts) / n,
                  (a.green() * aParts + b.green() * bParts) / n,
                  (a.blue() * aParts + b.blue() * bParts) / n);
}

// Lines are laid on whole pixels: a stroke of thickness t centred in a span
// starts at (span - t) / 2, the same in every cell, so strokes of
// neighbouring cells line up.
struct Geometry {
    QRect box;
    int light, heavy, gap;
    int cx, cy; // left/top pixel of a light stroke through the centre

    explicit Geometry(const QRect& b) : box(b) {
        int unit = std::min(b.width(), b.height());
        light = std::max(1, unit / 8);
        heavy = std::max(light + 1, unit / 4);
        gap = std::max(1, unit / 8);
        cx = b.left() + (b.width() - light) / 2;
        cy = b.top() + (b.height() - light) / 2;
    }
    int Thickness(int weight) const { return weight == 2 ? heavy : light; }
};

void FillSpan(QPainter& p, const QColor& c, int x0, int y0, int x1, int y1) {
    // Inclusive-exclusive pixel span, normalised.
    if (x1 < x0) std::swap(x0, x1);
    if (y1 < y0) std::swap(y0, y1);
    if (x1 > x0 && y1 > y0) p.fillRect(QRect(x0, y0, x1 - x0, y1 - y0), c);
}

void DrawBox(QPainter& p, unsigned short arms, const Geometry& g, const QColor& fg) {
    const QRect& b = g.box;
    const int dashes = arms >> 8;
    const int right = b.left() + b.width();
    const int bottom = b.top() + b.height();
    const int wl = ArmWeight(arms, kLeft), wr = ArmWeight(arms, kRight);
    const int wu = ArmWeight(arms, kUp), wd = ArmWeight(arms, kDown);

    if (dashes) {
        // Only straight lines are dashed: split the length into equal dash and gap.
        bool horizontal = wl || wr;
        int weight = horizontal ? wl : wu;
        int t = g.Thickness(weight);
        int length = horizontal ? b.width() : b.height();
        for (int i = 0; i < dashes; ++i) {
            int s = length * i / dashes;
            int e = s + std::max(1, length / dashes - std::max(1, length / (dashes * 3)));
            if (horizontal) {
                int y = b.top() + (b.height() - t) / 2;
                FillSpan(p, fg, b.left() + s, y, b.left() + e, y + t);
            } else {
                int x = b.left() + (b.width() - t) / 2;
                FillSpan(p, fg, x, b.top() + s, x + t, b.top() + e);
            }
        }
        return;
    }

    // Positions of the two strokes of a double line (left/top pixel each).
    const int t = g.light;
    const int x1 = g.cx - g.gap, x2 = g.cx + g.gap;
    const int y1 = g.cy - g.gap, y2 = g.cy + g.gap;
    const bool doubleVertical = wu == 3 || wd == 3;
    const bool doubleHorizontal = wl == 3 || wr == 3;

    // Single and heavy arms: a stroke from the edge across the centre, wide
    // enough to cover whatever the perpendicular arms occupy there so that
    // corners close; against a double line without an opposite arm it stops
    // at the double line's outer stroke instead of crossing it.
    auto span = [&](int w) { return w == 3 ? 2 * g.gap + t : (w ? g.Thickness(w) : 0); };
    auto single = [&](Arm a, int w) {
        const int th = g.Thickness(w);
        const int x = b.left() + (b.width() - th) / 2;
        const int y = b.top() + (b.height() - th) / 2;
        const int reachH = std::max({th, span(wu), span(wd)});
        const int reachV = std::max({th, span(wl), span(wr)});
        const int hx0 = b.left() + (b.width() - reachH) / 2;
        const int vy0 = b.top() + (b.height() - reachV) / 2;
        switch (a) {
        case kLeft:
            FillSpan(p, fg, b.left(), y, doubleVertical && !wr ? x1 + t : hx0 + reachH, y + th);
            break;
        case kRight:
            FillSpan(p, fg, doubleVertical && !wl ? x2 : hx0, y, right, y + th);
            break;
        case kUp:
            FillSpan(p, fg, x, b.top(), x + th, doubleHorizontal && !wd ? y1 + t : vy0 + reachV);
            break;
        case kDown:
            FillSpan(p, fg, x, doubleHorizontal && !wu ? y2 : vy0, x + th, bottom);
            break;
        }
    };

    // Double arms: two light strokes. Each stroke starts where the arms across
    // it put it: short of a double arm on its own side (the opening of a tee
    // or crossing), at the far stroke for an outer corner, on the centre of a
    // single arm.
    auto startAt = [&](int nearArm, int otherArm, int nearPos, int farPos, int centre) {
        if (nearArm == 3) return farPos;
        if (nearArm == 0 && otherArm == 3) return nearPos;
        if (nearArm || otherArm) return centre;
        return nearPos;
    };
    auto endAt = [&](int nearArm, int otherArm, int nearPos, int farPos, int centre) {
        if (nearArm == 3) return nearPos + t;
        if (nearArm == 0 && otherArm == 3) return farPos + t;
        if (nearArm || otherArm) return centre + t;
        return farPos + t;
    };
    auto doubled = [&](Arm a) {
        switch (a) {
        case kRight:
            FillSpan(p, fg, startAt(wu, wd, x1, x2, g.cx), y1, right, y1 + t);
            FillSpan(p, fg, startAt(wd, wu, x1, x2, g.cx), y2, right, y2 + t);
            break;
        case kLeft:
            FillSpan(p, fg, b.left(), y1, endAt(wu, wd, x1, x2, g.cx), y1 + t);
            FillSpan(p, fg, b.left(), y2, endAt(wd, wu, x1, x2, g.cx), y2 + t);
            break;
        case kDown:
            FillSpan(p, fg, x1, startAt(wl, wr, y1, y2, g.cy), x1 + t, bottom);
            FillSpan(p, fg, x2, startAt(wr, wl, y1, y2, g.cy), x2 + t, bottom);
            break;
        case kUp:
            FillSpan(p, fg, x1, b.top(), x1 + t, endAt(wl, wr, y1, y2, g.cy));
            FillSpan(p, fg, x2, b.top(), x2 + t, endAt(wr, wl, y1, y2, g.cy));
            break;
        }
    };

    const int weights[4] = {wl, wr, wu, wd};
    for (int a = 0; a < 4; ++a) {
        if (!weights[a]) continue;
        if (weights[a] == 3)
            doubled(static_cast<Arm>(a));
        else
            single(static_cast<Arm>(a), weights[a]);
    }
}

void DrawDiagonals(QPainter& p, char32_t cp, const Geometry& g, const QColor& fg) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setClipRect(g.box, Qt::IntersectClip);
    p.setPen(QPen(fg, g.light, Qt::SolidLine, Qt::FlatCap));
    QRectF r(g.box);
    if (cp == 0x2571 || cp == 0x2573)
        p.drawLine(r.bottomLeft() + QPointF(0, 1), r.topRight() + QPointF(1, 0));
    if (cp == 0x2572 || cp == 0x2573) p.drawLine(r.topLeft(), r.bottomRight() + QPointF(1, 1));
    p.restore();
}

void DrawTriangle(QPainter& p, char32_t cp, const QRect& b, const QColor& fg) {
    const qreal l = b.left(), t = b.top(), r = b.left() + b.width(), bo = b.top() + b.height();
    QPolygonF poly;
    switch (cp) {
    case 0x25E2:
        poly << QPointF(r, t) << QPointF(r, bo) << QPointF(l, bo);
        break; // lower right
    case 0x25E3:
        poly << QPointF(l, t) << QPointF(r, bo) << QPointF(l, bo);
        break; // lower left
    case 0x25E4:
        poly << QPointF(l, t) << QPointF(r, t) << QPointF(l, bo);
        break; // upper left
    default:
        poly << QPointF(l, t) << QPointF(r, t) << QPointF(r, bo);
        break; // upper right
    }
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(fg);
    p.drawPolygon(poly);
    p.restore();
}

} // namespace

bool IsShape(char32_t cp) {
    return (cp >= 0x2500 && cp <= 0x2573) || (cp >= 0x2580 && cp <= 0x2595) ||
           (cp >= 0x25E2 && cp <= 0x25E5);
}

void DrawShape(QPainter& p, char32_t cp, const QRect& b, const QColor& fg, const QColor& bg) {
    const int w = b.width(), h = b.height();
    const int right = b.left() + w, bottom = b.top() + h;
    if (cp >= 0x2500 && cp <= 0x2570) {
        DrawBox(p, kBoxArms[cp - 0x2500], Geometry(b), fg);
    } else if (cp >= 0x2571 && cp <= 0x2573) {
        DrawDiagonals(p, cp, Geometry(b), fg);
    } else if (cp == 0x2580) { // upper half
        FillSpan(p, fg, b.left(), b.top(), right, b.top() + h / 2);
    } else if (cp >= 0x2581 && cp <= 0x2588) { // lower n eighths; 2588 is the full block
        int eighths = static_cast<int>(cp - 0x2580);
        FillSpan(p, fg, b.left(), bottom - (h * eighths + 4) / 8, right, bottom);
    } else if (cp >= 0x2589 && cp <= 0x258F) { // left 7/8 .. 1/8
        int eighths = 8 - static_cast<int>(cp - 0x2588);
        FillSpan(p, fg, b.left(), b.top(), b.left() + (w * eighths + 4) / 8, bottom);
    } else if (cp == 0x2590) { // right half
        FillSpan(p, fg, b.left() + w / 2, b.top(), right, bottom);
    } else if (cp >= 0x2591 && cp <= 0x2593) { // shades: light, medium, dark
        int parts = static_cast<int>(cp - 0x2590);
        p.fillRect(b, Mix(fg, bg, parts, 4 - parts));
    } else if (cp == 0x2594) { // upper eighth
        FillSpan(p, fg, b.left(), b.top(), right, b.top() + (h + 4) / 8);
    } else if (cp == 0x2595) { // right eighth
        FillSpan(p, fg, right - (w + 4) / 8, b.top(), right, bottom);
    } else if (cp >= 0x25E2 && cp <= 0x25E5) {
        DrawTriangle(p, cp, b, fg);
    }
}

} // namespace cellglyphs
