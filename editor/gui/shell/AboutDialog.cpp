#include "shell/AboutDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "lang/StringIds.h"
#include "lang/StringTable.h"
#include "shell/UiText.h"

CAboutDialog::CAboutDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Dialog1000"));
    ui::Tag(this, dlg::About, CStringTable::kTitle);
    auto* title = new QLabel(QStringLiteral("<b>Cellscribe 3.0</b>"), this);
    auto* text = new QLabel(this);
    ui::Tag(text, dlg::About, dlg::AboutText);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    ui::TagString(buttons->button(QDialogButtonBox::Ok), str::ButtonOk);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(text);
    layout->addWidget(buttons);
}
