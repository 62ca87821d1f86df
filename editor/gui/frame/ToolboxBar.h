// The toolbox bar's contents: the command table's toolbox buttons, a
// separator line, the character box buttons and the pen character box, two
// columns high when the bar is floating or docked at a side and one row when
// it is docked at the top or bottom. The pen character box shows only while the pen is the
// current tool; its text is the pen's character and is kept in the profile.
#pragma once

#include <functional>
#include <vector>

#include <QWidget>

#include "session/IEditSessionObserver.h"
#include "tools/ToolboxLayout.h"

class CEditSession;
class QAction;
class QFrame;
class QLineEdit;
class QToolButton;

class CToolboxBar : public QWidget, public IEditSessionObserver {
    Q_OBJECT
  public:
    // `stampChar` is the pen character box's first text (CP936).
    CToolboxBar(CEditSession& session, const std::function<QAction*(int)>& action,
                const std::string& stampChar, QWidget* parent = nullptr);
    ~CToolboxBar() override;

    void SetTall(bool tall);
    bool IsTall() const { return tall_; }
    QLineEdit* PenCharBox() const { return penChar_; }
    // The pen character box's text in CP936, as the profile keeps it.
    std::string StampChar() const;
    QToolButton* ToolButton(int commandId) const;

    QSize sizeHint() const override;
    void OnSessionChanged(unsigned changes, int, int) override;

  private:
    void Relayout();
    void ShowPenChar();

    CEditSession& session_;
    bool tall_ = true;
    ToolboxLayout layout_;
    QWidget* tools_ = nullptr;
    std::vector<QToolButton*> toolButtons_;
    QFrame* separator_ = nullptr;
    QWidget* charTools_ = nullptr;
    QLineEdit* penChar_ = nullptr;
};
