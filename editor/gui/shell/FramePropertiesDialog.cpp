#include "shell/FramePropertiesDialog.h"

#include "shell/DialogButtons.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "document/CellscribeDoc.h"
#include "lang/StringIds.h"
#include "lang/StringTable.h"
#include "shell/UiText.h"

CFramePropertiesDialog::CFramePropertiesDialog(int timing, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Dialog1012"));
    ui::Tag(this, dlg::FrameProperties, CStringTable::kTitle);
    auto* group = new QGroupBox(this);
    ui::Tag(group, dlg::FrameProperties, dlg::FrameTiming);
    timing_ = new QSpinBox(group);
    timing_->setRange(0, CCellscribeDoc::kMaxTiming);
    timing_->setValue(timing);
    auto* groupLayout = new QHBoxLayout(group);
    groupLayout->addWidget(timing_);

    auto* buttons = shell::MakeOkCancelButtons(this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(buttons);
}

int CFramePropertiesDialog::Timing() const {
    return timing_->value();
}
