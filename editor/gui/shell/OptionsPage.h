// One page of the options dialog: a child widget that remembers its dialog
// id (which keys its texts), fills its controls from the options when it is
// created, and copies them back in Apply.
#pragma once

#include <QWidget>

class COptionsModel;
class CRangeSpinBox;
class QCheckBox;
class QFormLayout;
class QLayout;

class COptionsPage : public QWidget {
    Q_OBJECT
  public:
    COptionsPage(int dialogId, QWidget* parent = nullptr);
    int DialogId() const { return dialogId_; }

    // Reads the controls with their range checks and stores the values
    // through the model. False keeps the dialog open on this page.
    virtual bool Apply(COptionsModel& options) = 0;
    // The dialog was cancelled (the plug-in page tells its plug-ins).
    virtual void Cancelled() {}

  protected:
    // A number field's value when it is in range; otherwise the range
    // message, the focus on the field, and false.
    static bool ReadNumber(CRangeSpinBox* field, int* value);
    // Gives a control its text from the table under this page's id.
    void Tag(QWidget* widget, int controlId);
    // A labelled number field added to `form`, holding `value`.
    CRangeSpinBox* AddNumber(QFormLayout* form, int labelId, int editId, int low, int high,
                             int value);
    // A check box holding `value` (0/1).
    QCheckBox* AddCheck(QLayout* layout, int controlId, int value);

  private:
    int dialogId_;
};
