#include "shell/OptionsPage.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>

#include "lang/StringIds.h"
#include "shell/RangeSpinBox.h"
#include "shell/ShellHooks.h"
#include "shell/UiText.h"

COptionsPage::COptionsPage(int dialogId, QWidget* parent) : QWidget(parent), dialogId_(dialogId) {
    setObjectName(QStringLiteral("Dialog%1").arg(dialogId));
}

void COptionsPage::Tag(QWidget* widget, int controlId) {
    widget->setObjectName(QStringLiteral("Control%1").arg(controlId));
    ui::Tag(widget, dialogId_, controlId);
}

CRangeSpinBox* COptionsPage::AddNumber(QFormLayout* form, int labelId, int editId, int low,
                                       int high, int value) {
    auto* field = new CRangeSpinBox(low, high, this);
    field->setObjectName(QStringLiteral("Control%1").arg(editId));
    field->setValue(value);
    auto* label = new QLabel(this);
    Tag(label, labelId);
    label->setBuddy(field);
    form->addRow(label, field);
    return field;
}

QCheckBox* COptionsPage::AddCheck(QLayout* layout, int controlId, int value) {
    auto* check = new QCheckBox(this);
    Tag(check, controlId);
    check->setChecked(value != 0);
    layout->addWidget(check);
    return check;
}

bool COptionsPage::ReadNumber(CRangeSpinBox* field, int* value) {
    field->interpretText();
    if (!field->InRange()) {
        shell::MessageRequest request;
        request.parent = field->window();
        request.icon = QMessageBox::Warning;
        request.caption = shell::ErrorCaption();
        request.text = ui::Format(str::IntegerRange, QString::number(field->Low()),
                                  QString::number(field->High()));
        shell::ShowMessage(request);
        field->setFocus(Qt::OtherFocusReason);
        field->selectAll();
        return false;
    }
    *value = field->value();
    return true;
}
