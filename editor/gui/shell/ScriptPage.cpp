#include "shell/ScriptPage.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QVBoxLayout>

#include "lang/StringIds.h"
#include "settings/OptionsModel.h"
#include "shell/RangeSpinBox.h"

CScriptPage::CScriptPage(const CAppOptions& options, QWidget* parent)
    : COptionsPage(dlg::ScriptPage, parent) {
    auto* layout = new QVBoxLayout(this);
    startup_ = AddCheck(layout, dlg::StartupScriptCheck, options.RunStartupScript);
    prompt_ = AddCheck(layout, dlg::PromptScriptCheck, options.PromptDocScript);
    auto* form = new QFormLayout();
    memory_ = AddNumber(form, dlg::ScriptMemoryLabel, dlg::ScriptMemoryEdit, 0, 1048576,
                        options.ScriptMemoryLimit);
    layout->addLayout(form);
    layout->addStretch();
}

bool CScriptPage::Apply(COptionsModel& options) {
    int memory = 0;
    if (!ReadNumber(memory_, &memory)) return false;
    options.SetInt("ScriptMemoryLimit", memory);
    options.SetInt("RunStartupScript", startup_->isChecked() ? 1 : 0);
    options.SetInt("PromptDocScript", prompt_->isChecked() ? 1 : 0);
    return true;
}
