// The animation bar's list window ("XList"): every frame as a thumbnail with
// its number and timing, the frame selection for the frame commands, clicks
// that switch frames, the Animation menu on a right click, and drag and drop
// of the selected frames inside the bar (move, or copy with Ctrl).
#pragma once

#include <functional>
#include <vector>

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QPoint>

#include "animation/FrameSelection.h"
#include "animation/IFrameSelection.h"
#include "document/CellscribeDoc.h"
#include "render/ThumbnailRenderer.h"

class COptionsModel;

class CAnimateList : public QAbstractScrollArea, public IDocumentObserver, public IFrameSelection {
    Q_OBJECT
  public:
    static constexpr const char* kWindowClass = "XList";
    // While a drag is over the bar, it scrolls near its edges at most this often.
    static constexpr int kAutoScrollMs = 58;
    // A drag starts once the pointer is this far above or below the press point.
    static constexpr int kDragDistance = 4;

    CAnimateList(CCellscribeDoc& document, COptionsModel& options, QWidget* parent = nullptr);
    ~CAnimateList() override;

    // IFrameSelection
    std::vector<int> SelectedFrames() const override { return selection_.Sorted(); }
    const CFrameSelection& Selection() const { return selection_; }

    int RowHeight() const { return rowHeight_; }
    int DropMark() const { return dropMark_; }
    // First visible row.
    int ScrollPosition() const;
    // Recomputes the row height and the scroll range; repaints when asked.
    void Reload(bool repaint = true);
    void EnsureVisible(int index);
    void SelectOnly(int index);
    // The drop of the selected frames at insertion index `mark`.
    void DropSelection(int mark, bool copy);
    // Where the right button's menu opens (global position).
    void SetMenuHandler(std::function<void(const QPoint&)> handler) {
        menuHandler_ = std::move(handler);
    }
    // The viewport rectangle of a frame's row (scrolled), whether visible or not.
    QRect RowRect(int index) const;

    // IDocumentObserver
    void OnFramesReloaded() override { Reload(); }
    void OnSelectOnly(int index) override { SelectOnly(index); }
    void OnEnsureVisible(int index) override { EnsureVisible(index); }
    void OnTimingsChanged() override { viewport()->update(); }
    void OnFrameShown(int) override { viewport()->update(); }
    void OnPageSizeChanged() override { Reload(); }
    void OnContentChanged() override { viewport()->update(); }
    void OnCellsChanged(int frame, const CellRect& cells) override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

  private:
    // The frame under a viewport point, or -1.
    int RowAtPoint(const QPoint& point) const;
    void SwitchTo(int index);
    void StartDrag();
    void SetDropMark(int mark);
    void PaintRow(QPainter& p, int index);
    void KeepMainWindowActive();

    CCellscribeDoc& document_;
    COptionsModel& options_;
    int optionsListener_ = 0;
    CThumbnailRenderer thumbnails_;
    CFrameSelection selection_;
    std::function<void(const QPoint&)> menuHandler_;
    int rowHeight_ = 0;
    int dropMark_ = -1;
    QPoint pressPoint_;
    int pressRow_ = -1;
    bool dragging_ = false; // a drag of ours is running
    QBasicTimer autoScroll_;
    int dragY_ = -1; // viewport y of the drag pointer
};
