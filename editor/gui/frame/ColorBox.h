// The colour box's palette control: an indicator of the current foreground
// and background and two rows (or, docked at a side, two columns) of
// swatches. A left click picks the foreground, a right click the
// background, with Ctrl also for the caret's character; the no-colour cells
// make typing keep the cells' own colours. The geometry is the core's
// (tools/ColorBoxLayout.h); this class paints it and reads the mouse.
#pragma once

#include <QWidget>

#include "session/IEditSessionObserver.h"
#include "tools/ColorBoxLayout.h"

class CEditSession;

class CColorBox : public QWidget, public IEditSessionObserver {
    Q_OBJECT
  public:
    // Marks the control for the view, which leaves the focus alone for it.
    static constexpr int kUserData = 123;

    CColorBox(CEditSession& session, QWidget* parent = nullptr);
    ~CColorBox() override;

    BoxOrientation Orientation() const { return orientation_; }
    void SetOrientation(BoxOrientation o);
    // The cell framed under the mouse, or false.
    bool HoverCell(color_box::Cell* cell) const;

    // Draws the control as it shows now (tests and the bar's snapshot).
    QImage Render() const;

    QSize sizeHint() const override;

    void OnSessionChanged(unsigned changes, int, int) override;

  protected:
    void paintEvent(QPaintEvent*) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent*) override;

  private:
    void Paint(QPainter& p) const;
    void SetHover(int x, int y);
    void ShowStatus(bool on);
    void ApplyTexts();
    void LeftClick(const color_box::Cell& cell, bool ctrl);
    void RightClick(const color_box::Cell& cell, bool ctrl);

    CEditSession& session_;
    BoxOrientation orientation_ = BoxOrientation::Horizontal;
    bool hasHover_ = false;
    color_box::Cell hover_;
    bool buttonHeld_ = false;
    bool statusShown_ = false;
    int languageListener_ = 0;
};
