// A number field with up and down arrows that stop at the field's range,
// while typing may go beyond it: the options pages check the range when
// they are applied, and say so.
#pragma once

#include <QSpinBox>

class CRangeSpinBox : public QSpinBox {
    Q_OBJECT
  public:
    CRangeSpinBox(int low, int high, QWidget* parent = nullptr);
    int Low() const { return low_; }
    int High() const { return high_; }
    bool InRange() const { return value() >= low_ && value() <= high_; }
    void stepBy(int steps) override;

  protected:
    StepEnabled stepEnabled() const override;

  private:
    int low_;
    int high_;
};
