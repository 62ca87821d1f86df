#include "shell/PluginPage.h"

#include <QGridLayout>
#include <QListWidget>
#include <QPushButton>

#include "lang/StringIds.h"

CPluginPage::CPluginPage(QWidget* parent) : COptionsPage(dlg::PluginPage, parent) {
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("Control%1").arg(dlg::PluginList));
    config_ = new QPushButton(this);
    Tag(config_, dlg::PluginConfig);
    about_ = new QPushButton(this);
    Tag(about_, dlg::PluginAbout);
    config_->setEnabled(false);
    about_->setEnabled(false);
    auto* layout = new QGridLayout(this);
    layout->addWidget(list_, 0, 0, 3, 1);
    layout->addWidget(config_, 0, 1);
    layout->addWidget(about_, 1, 1);
    layout->setRowStretch(2, 1);
}

bool CPluginPage::Apply(COptionsModel&) {
    return true;
}
