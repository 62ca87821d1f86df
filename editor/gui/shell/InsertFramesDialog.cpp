#include "shell/InsertFramesDialog.h"

#include "shell/DialogButtons.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "document/CellscribeDoc.h"
#include "lang/StringIds.h"
#include "lang/StringTable.h"
#include "shell/UiText.h"

CInsertFramesDialog::CInsertFramesDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Dialog1010"));
    ui::Tag(this, dlg::InsertFrames, CStringTable::kTitle);
    count_ = new QSpinBox(this);
    count_->setRange(1, CCellscribeDoc::kMaxInsertCount);
    before_ = new QRadioButton(this);
    ui::Tag(before_, dlg::InsertFrames, dlg::InsertBefore);
    after_ = new QRadioButton(this);
    ui::Tag(after_, dlg::InsertFrames, dlg::InsertAfter);
    copy_ = new QCheckBox(this);
    ui::Tag(copy_, dlg::InsertFrames, dlg::InsertCopy);

    auto* countLabel = new QLabel(this);
    ui::Tag(countLabel, dlg::InsertFrames, dlg::InsertCount);
    countLabel->setBuddy(count_);
    auto* form = new QFormLayout;
    form->addRow(countLabel, count_);

    auto* buttons = shell::MakeOkCancelButtons(this);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(before_);
    layout->addWidget(after_);
    layout->addWidget(copy_);
    layout->addWidget(buttons);
    SetValues(1, 1, 1);
}

void CInsertFramesDialog::SetValues(int pageCount, int insertDirection, int copyContent) {
    count_->setValue(pageCount);
    (insertDirection == 0 ? before_ : after_)->setChecked(true);
    copy_->setChecked(copyContent != 0);
}

int CInsertFramesDialog::PageCount() const {
    return count_->value();
}
int CInsertFramesDialog::InsertDirection() const {
    return before_->isChecked() ? 0 : 1;
}
int CInsertFramesDialog::CopyContent() const {
    return copy_->isChecked() ? 1 : 0;
}
