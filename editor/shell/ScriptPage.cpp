#include "shell/ScriptPage.h"

#include <QCheckBox>
#include <QVBoxLayout>

#include "lang/StringIds.h"
#include "settings/OptionsModel.h"

CScriptPage::CScriptPage(const CAppOptions& options, QWidget* parent)
    : COptionsPage(dlg::ScriptPage, parent) {
    auto* layout = new QVBoxLayout(this);
    startup_ = AddCheck(layout, dlg::StartupScriptCheck, options.RunStartupScript);
    prompt_ = AddCheck(layout, dlg::PromptScriptCheck, options.PromptDocScript);
    layout->addStretch();
}

bool CScriptPage::Apply(COptionsModel& options) {
    options.SetInt("RunStartupScript", startup_->isChecked() ? 1 : 0);
    options.SetInt("PromptDocScript", prompt_->isChecked() ? 1 : 0);
    return true;
}
