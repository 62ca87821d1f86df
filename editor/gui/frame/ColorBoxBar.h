// The colour box bar's contents: the sample text in the current colours,
// the palette control and the attribute toolbar (reverse, underline, blink,
// the font drop-down and the three fonts), in a row when the bar is wide
// and in a column when it is docked at a side.
#pragma once

#include <functional>

#include <QIcon>
#include <QWidget>

#include "session/IEditSessionObserver.h"
#include "tools/ColorBoxLayout.h"

class CColorBox;
class CEditSession;
class COptionsModel;
class QAction;
class QMenu;
class QToolBar;

class CColorBoxBar : public QWidget, public IEditSessionObserver {
    Q_OBJECT
  public:
    // `action` answers the shared action of a command id; `fontMenu` is what
    // the font button drops down.
    CColorBoxBar(CEditSession& session, COptionsModel& options,
                 const std::function<QAction*(int)>& action, QMenu* fontMenu,
                 QWidget* parent = nullptr);
    ~CColorBoxBar() override;

    void SetOrientation(Qt::Orientation orientation);
    BoxOrientation Orientation() const { return orientation_; }
    CColorBox* Palette() const { return palette_; }
    QToolBar* AttributeToolBar() const { return toolbar_; }
    // Where the sample text is drawn, empty without one.
    QRect SampleRect() const;

    QSize sizeHint() const override;
    void OnSessionChanged(unsigned changes, int, int) override;

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    void Relayout();
    QString SampleText() const;
    void ShowFontOnButton();

    CEditSession& session_;
    COptionsModel& options_;
    int optionsListener_ = 0;
    BoxOrientation orientation_ = BoxOrientation::Horizontal;
    CColorBox* palette_ = nullptr;
    QToolBar* toolbar_ = nullptr;
    color_box::BarLayout layout_;
    QAction* fontButton_ = nullptr;
    QIcon fontButtonIcon_;
    QAction* fontActions_[3] = {nullptr, nullptr, nullptr}; // 31031-31033: fonts 2-4
};
