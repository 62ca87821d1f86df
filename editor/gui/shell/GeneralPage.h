// Options page "常规": the size of new canvases, the recent file count, the
// default highlight and canvas fitting for files that are not documents,
// recovery copies and their interval.
#pragma once

#include "shell/OptionsPage.h"

class CAppOptions;
class QCheckBox;

class CGeneralPage : public COptionsPage {
    Q_OBJECT
  public:
    CGeneralPage(const CAppOptions& options, QWidget* parent = nullptr);
    bool Apply(COptionsModel& options) override;

  private:
    CRangeSpinBox* width_;
    CRangeSpinBox* height_;
    CRangeSpinBox* mruCount_;
    QCheckBox* highlight_;
    QCheckBox* autoSize_;
    QCheckBox* recovery_;
    CRangeSpinBox* recoveryInterval_;
};
