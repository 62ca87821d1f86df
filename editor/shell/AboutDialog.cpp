#include "shell/AboutDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CAboutDialog::CAboutDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Dialog1000"));
    setWindowTitle(QStringLiteral("关于 Cellscribe"));
    auto* title = new QLabel(QStringLiteral("<b>Cellscribe 3.0</b>"), this);
    auto* text = new QLabel(QStringLiteral("GBK ANSI 彩色字符画与动画编辑器"), this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(text);
    layout->addWidget(buttons);
}
