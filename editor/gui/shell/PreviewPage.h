// Options page "动画": the preview's timing unit and where it starts, and
// whether deleting frames that hold content asks first.
#pragma once

#include "shell/OptionsPage.h"

class CAppOptions;
class QCheckBox;

class CPreviewPage : public COptionsPage {
    Q_OBJECT
  public:
    CPreviewPage(const CAppOptions& options, QWidget* parent = nullptr);
    bool Apply(COptionsModel& options) override;

  private:
    CRangeSpinBox* timingBase_;
    QCheckBox* fromCurrent_;
    QCheckBox* confirmDelete_;
};
