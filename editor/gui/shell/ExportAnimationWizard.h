// The export wizard (dialog 1013): the choice of flip-page or delay
// animation (texts for the clipboard) or a file for players (asciicast, GIF,
// APNG), then the page of settings for that kind. Finishing checks the shown
// page; the caller stores the settings and makes the export.
#pragma once

#include <QDialog>

#include "settings/AppOptions.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;

class CExportAnimationWizard : public QDialog {
    Q_OBJECT
  public:
    enum PageIndex { kTypePage = 0, kDelayPage = 1, kFlipPage = 2, kFilePage = 3 };

    explicit CExportAnimationWizard(const AnimationExportSettings& settings,
                                    QWidget* parent = nullptr);

    // The settings as the pages show them.
    AnimationExportSettings Settings() const;
    int CurrentPage() const;

    // The buttons' work, also for tests: Next on the last page finishes.
    void Next();
    void Back();
    // True when every field of the shown page holds a value in its range;
    // otherwise the user is told the range and the field gets the focus.
    bool ValidateShownPage();

  private:
    QWidget* MakeTypePage();
    QWidget* MakeDelayPage();
    QWidget* MakeFlipPage();
    QWidget* MakeFilePage();
    int ChosenFileType() const;
    void ShowPage(int index);
    void UpdatePrologEnabled();

    AnimationExportSettings settings_;
    QStackedWidget* pages_ = nullptr;
    QPushButton* back_ = nullptr;
    QPushButton* next_ = nullptr;
    QRadioButton* flip_ = nullptr;
    QRadioButton* delay_ = nullptr;
    QRadioButton* asciicast_ = nullptr;
    QRadioButton* gif_ = nullptr;
    QRadioButton* apng_ = nullptr;
    QSpinBox* fileTimingBase_ = nullptr;
    QSpinBox* cellWidth_ = nullptr;
    QCheckBox* blinkPhases_ = nullptr;
    QCheckBox* utf8_ = nullptr;
    QSpinBox* timingBase_ = nullptr;
    QSpinBox* maxLineLen_ = nullptr;
    QCheckBox* autoInsert_ = nullptr;
    QCheckBox* prolog_ = nullptr;
    QLabel* prologLabel_ = nullptr;
    QLineEdit* prologText_ = nullptr;
    QSpinBox* lineCount_ = nullptr;
};
