// Printing the current page: the print dialog or the preview, then the whole
// page painted as the view paints it (no blink, no selection), scaled to the
// paper's width, in bands of whole rows, a band a sheet.
#pragma once

#include <functional>

#include "render/CanvasStyle.h"

class CAnsiPage;
class CCanvasPainter;
class QPrinter;
class QWidget;

class CPagePrinter {
  public:
    // `page` and `style` are asked at each print: what the view shows then.
    CPagePrinter(CCanvasPainter& painter, std::function<const CAnsiPage&()> page,
                 std::function<CanvasStyle()> style)
        : painter_(painter), page_(std::move(page)), style_(std::move(style)) {}

    void Print(QWidget* parent);
    void Preview(QWidget* parent);
    void PrintTo(QPrinter* printer);

  private:
    CCanvasPainter& painter_;
    std::function<const CAnsiPage&()> page_;
    std::function<CanvasStyle()> style_;
};
