// Options page "脚本": the start-up script and document script switches.
#pragma once

#include "shell/OptionsPage.h"

class CAppOptions;
class QCheckBox;
class CRangeSpinBox;

class CScriptPage : public COptionsPage {
    Q_OBJECT
  public:
    CScriptPage(const CAppOptions& options, QWidget* parent = nullptr);
    bool Apply(COptionsModel& options) override;

  private:
    QCheckBox* startup_;
    QCheckBox* prompt_;
    CRangeSpinBox* memory_;
};
