// Options page "显示": the fixed cell size and column count of the canvas
// modes, the smallest cell fit window draws, the canvas font and the background picture's placement.
#pragma once

#include "shell/OptionsPage.h"

class CAppOptions;
class QComboBox;

class CDisplayPage : public COptionsPage {
    Q_OBJECT
  public:
    CDisplayPage(const CAppOptions& options, QWidget* parent = nullptr);
    bool Apply(COptionsModel& options) override;

    // Every screen font but the vertical-writing faces ("@..."), sorted.
    static QStringList FontFaces();

  private:
    CRangeSpinBox* gridSize_;
    CRangeSpinBox* colCount_;
    CRangeSpinBox* fitMinCell_;
    QComboBox* font_;
    QComboBox* backPic_;
};
