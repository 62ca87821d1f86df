#include "shell/PreviewPage.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QVBoxLayout>

#include "lang/StringIds.h"
#include "settings/OptionsModel.h"
#include "shell/RangeSpinBox.h"

CPreviewPage::CPreviewPage(const CAppOptions& options, QWidget* parent)
    : COptionsPage(dlg::AnimationPage, parent) {
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    timingBase_ = AddNumber(form, dlg::TimingBaseLabel, dlg::TimingBaseEdit, 1, 2000,
                            options.PrevAniTimingBase);
    layout->addLayout(form);
    fromCurrent_ = AddCheck(layout, dlg::FromCurrentCheck, options.PrevFromCurFrame);
    confirmDelete_ = AddCheck(layout, dlg::ConfirmFrameDeleteCheck, options.ConfirmFrameDelete);
    layout->addStretch();
}

bool CPreviewPage::Apply(COptionsModel& options) {
    int timing = 0;
    if (!ReadNumber(timingBase_, &timing)) return false;
    options.SetInt("PrevAniTimingBase", timing);
    options.SetInt("PrevFromCurFrame", fromCurrent_->isChecked() ? 1 : 0);
    options.SetInt("ConfirmFrameDelete", confirmDelete_->isChecked() ? 1 : 0);
    return true;
}
