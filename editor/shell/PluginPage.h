// Options page "插件": the list of plug-ins with a check box each, and the
// Config and About buttons. Without a plug-in host the list is empty and
// both buttons are disabled; the host supplies its own page in the page list.
#pragma once

#include "shell/OptionsPage.h"

class QListWidget;
class QPushButton;

class CPluginPage : public COptionsPage {
    Q_OBJECT
  public:
    explicit CPluginPage(QWidget* parent = nullptr);
    bool Apply(COptionsModel& options) override;

    QListWidget* List() const { return list_; }
    QPushButton* ConfigButton() const { return config_; }
    QPushButton* AboutButton() const { return about_; }

  private:
    QListWidget* list_;
    QPushButton* config_;
    QPushButton* about_;
};
