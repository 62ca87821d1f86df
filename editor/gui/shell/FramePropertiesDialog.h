// Dialog 1012 "属性": the delay (timing) of the selected frames.
#pragma once

#include <QDialog>

class QSpinBox;

class CFramePropertiesDialog : public QDialog {
    Q_OBJECT
  public:
    static constexpr int kResourceId = 1012;

    explicit CFramePropertiesDialog(int timing, QWidget* parent = nullptr);
    int Timing() const;
    QSpinBox* timingBox() const { return timing_; }

  private:
    QSpinBox* timing_;
};
