// Options page "输出": the escape sequences the writer emits.
#pragma once

#include "shell/OptionsPage.h"

class CAppOptions;
class QCheckBox;
class QRadioButton;

class COutputPage : public COptionsPage {
    Q_OBJECT
  public:
    COutputPage(const CAppOptions& options, QWidget* parent = nullptr);
    bool Apply(COptionsModel& options) override;

  private:
    QRadioButton* esc_[3]; // EscType 0, 1, 2
    QCheckBox* convertReverse_;
    QCheckBox* lightEsc_;
    QCheckBox* crossLine_;
    QCheckBox* withoutSauce_;
};
