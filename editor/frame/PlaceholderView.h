// A plain read-only picture of the current frame, shown where the canvas view
// goes while the canvas view is not part of the build.
#pragma once

#include <QAbstractScrollArea>

#include "document/CellscribeDoc.h"

class CAppOptions;

class CPlaceholderView : public QAbstractScrollArea, public IDocumentObserver, public ICaretHost {
    Q_OBJECT
  public:
    CPlaceholderView(CCellscribeDoc& document, CAppOptions& options, QWidget* parent);
    ~CPlaceholderView() override;

    int CellWidth() const { return cellWidth_; }
    void RecalcLayout();

    // ICaretHost
    int CaretX() const override { return caretX_; }
    int CaretY() const override { return caretY_; }
    void SetCaretPosition(int x, int y) override {
        caretX_ = x;
        caretY_ = y;
    }
    void UpdateCaret() override { viewport()->update(); }

    // IDocumentObserver
    void OnFrameShown(int) override { viewport()->update(); }
    void OnPageSizeChanged() override { RecalcLayout(); }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    CCellscribeDoc& document_;
    CAppOptions& options_;
    int cellWidth_ = 1;
    int caretX_ = 0;
    int caretY_ = 0;
};
