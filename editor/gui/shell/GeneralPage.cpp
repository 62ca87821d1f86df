#include "shell/GeneralPage.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QVBoxLayout>

#include "lang/StringIds.h"
#include "settings/OptionsModel.h"
#include "shell/RangeSpinBox.h"

CGeneralPage::CGeneralPage(const CAppOptions& options, QWidget* parent)
    : COptionsPage(dlg::GeneralPage, parent) {
    auto* canvas = new QGroupBox(this);
    Tag(canvas, dlg::CanvasGroup);
    auto* canvasForm = new QFormLayout(canvas);
    width_ =
        AddNumber(canvasForm, dlg::PageWidthLabel, dlg::PageWidthEdit, 1, 512, options.PageWidth);
    height_ = AddNumber(canvasForm, dlg::PageHeightLabel, dlg::PageHeightEdit, 1, 65535,
                        options.PageHeight);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(canvas);
    auto* form = new QFormLayout;
    mruCount_ = AddNumber(form, dlg::MruCountLabel, dlg::MruCountEdit, 1, 16, options.MRUCount);
    layout->addLayout(form);
    highlight_ = AddCheck(layout, dlg::DefaultHighlightCheck, options.DefaultHighlight);
    autoSize_ = AddCheck(layout, dlg::AutoSizeCheck, options.AutoSizeNotCe3Doc);
    recovery_ = AddCheck(layout, dlg::RecoveryCheck, options.SaveRecovery);
    auto* recoveryForm = new QFormLayout;
    recoveryInterval_ = AddNumber(recoveryForm, dlg::RecoveryIntervalLabel,
                                  dlg::RecoveryIntervalEdit, 5, 3600, options.RecoveryInterval);
    layout->addLayout(recoveryForm);
    recoveryInterval_->setEnabled(recovery_->isChecked());
    connect(recovery_, &QCheckBox::toggled, recoveryInterval_, &QWidget::setEnabled);
    layout->addStretch();
}

bool CGeneralPage::Apply(COptionsModel& options) {
    int width = 0, height = 0, count = 0;
    int interval = 0;
    if (!ReadNumber(width_, &width) || !ReadNumber(height_, &height) ||
        !ReadNumber(mruCount_, &count) || !ReadNumber(recoveryInterval_, &interval))
        return false;
    // A changed MRUCount is heard by the application, which rebuilds the list.
    options.SetInt("PageWidth", width);
    options.SetInt("PageHeight", height);
    options.SetInt("MRUCount", count);
    options.SetInt("DefaultHighlight", highlight_->isChecked() ? 1 : 0);
    options.SetInt("AutoSizeNotCe3Doc", autoSize_->isChecked() ? 1 : 0);
    options.SetInt("SaveRecovery", recovery_->isChecked() ? 1 : 0);
    options.SetInt("RecoveryInterval", interval);
    return true;
}
