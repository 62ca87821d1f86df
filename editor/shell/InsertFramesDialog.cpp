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

CInsertFramesDialog::CInsertFramesDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Dialog1010"));
    setWindowTitle(QStringLiteral("插入新的帧"));
    count_ = new QSpinBox(this);
    count_->setRange(1, CCellscribeDoc::kMaxInsertCount);
    before_ = new QRadioButton(QStringLiteral("在当前帧之前(&B)"), this);
    after_ = new QRadioButton(QStringLiteral("在当前帧之后(&A)"), this);
    copy_ = new QCheckBox(QStringLiteral("使用当前帧内容填充新的帧(&F)"), this);

    auto* countLabel = new QLabel(QStringLiteral("帧数(&N)："), this);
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
