// Everything besides the page that decides how the canvas looks.
#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <array>

#include "page/CellRect.h"

class CAnsiPage;

enum DisplayLayer : int {
    kLayerText = 1,
    kLayerBackground = 2,
    kLayerPicture = 4,
};

enum BackPictureMode : int {
    kPictureAtOrigin = 0,
    kPictureCentred = 1,
    kPictureStretched = 2,
};

struct CanvasStyle {
    int cellWidth = 8; // the cell height is always twice it
    int displayMode = kLayerText | kLayerBackground;
    bool showGrid = false;
    bool blinkPhase = false; // true: blinking cells are drawn blank
    bool hasSelection = false;
    CellRect selection;
    const QImage* picture = nullptr; // shown when displayMode has kLayerPicture
    int backPicMode = kPictureAtOrigin;
    // Onion skin: frames drawn faintly where the page's cells are empty
    // (a blank on black). Never part of the page or any export.
    const CAnsiPage* onionPrevious = nullptr;
    const CAnsiPage* onionNext = nullptr;
    QColor workspace = QColor(0xAB, 0xAB, 0xAB);
    // Faces by the cell's `font` value; 0 and 1 use viewFace.
    QString viewFace = QStringLiteral("宋体");
    std::array<QString, 5> fontTable = {QString(), QStringLiteral("宋体"), QStringLiteral("宋体"),
                                        QStringLiteral("黑体"), QStringLiteral("楷体_GB2312")};

    int CellHeight() const { return 2 * cellWidth; }
};
