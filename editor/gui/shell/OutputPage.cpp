#include "shell/OutputPage.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include "lang/StringIds.h"
#include "settings/OptionsModel.h"

COutputPage::COutputPage(const CAppOptions& options, QWidget* parent)
    : COptionsPage(dlg::OutputPage, parent) {
    auto* group = new QGroupBox(this);
    Tag(group, dlg::EscGroup);
    auto* groupLayout = new QVBoxLayout(group);
    const int ids[3] = {dlg::EscSingleRadio, dlg::EscDoubleRadio, dlg::EscAutoRadio};
    for (int i = 0; i < 3; ++i) {
        esc_[i] = new QRadioButton(group);
        Tag(esc_[i], ids[i]);
        groupLayout->addWidget(esc_[i]);
    }
    esc_[options.EscType >= 0 && options.EscType <= 2 ? options.EscType : 2]->setChecked(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    convertReverse_ = AddCheck(layout, dlg::ConvertReverseCheck, options.ConvertReverse);
    lightEsc_ = AddCheck(layout, dlg::LightEscCheck, options.OutputLightEsc);
    crossLine_ = AddCheck(layout, dlg::CrossLineCheck, options.CrossLineEsc);
    withoutSauce_ = AddCheck(layout, dlg::SaveWithoutSauceCheck, options.SaveWithoutSauce);
    layout->addStretch();
}

bool COutputPage::Apply(COptionsModel& options) {
    for (int i = 0; i < 3; ++i)
        if (esc_[i]->isChecked()) options.SetInt("EscType", i);
    options.SetInt("ConvertReverse", convertReverse_->isChecked() ? 1 : 0);
    options.SetInt("OutputLightEsc", lightEsc_->isChecked() ? 1 : 0);
    options.SetInt("CrossLineEsc", crossLine_->isChecked() ? 1 : 0);
    options.SetInt("SaveWithoutSauce", withoutSauce_->isChecked() ? 1 : 0);
    return true;
}
