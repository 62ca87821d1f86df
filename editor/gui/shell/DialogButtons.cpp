#include "shell/DialogButtons.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

#include "lang/StringIds.h"
#include "shell/UiText.h"

namespace shell {

QDialogButtonBox* MakeOkCancelButtons(QDialog* dialog) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    ui::TagString(buttons->button(QDialogButtonBox::Ok), str::ButtonOk);
    ui::TagString(buttons->button(QDialogButtonBox::Cancel), str::ButtonCancel);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

} // namespace shell
