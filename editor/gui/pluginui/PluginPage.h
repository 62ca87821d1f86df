// Options page "插件": the plug-ins with a check box each (ticked = enabled),
// the selected one's file name and description, and its Config and About.
// OK applies the ticks (Init for a newly ticked plug-in, a fresh instance
// for an unticked one) after SaveConfig; a page closed without OK sends
// CancelConfig instead. Below, every library that was skipped and every bad
// entry of the component list with its reason.
#pragma once

#include "shell/OptionsPage.h"

class CPluginItem;
class CPluginManager;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

class CPluginPage : public COptionsPage {
    Q_OBJECT
  public:
    explicit CPluginPage(CPluginManager& plugins, QWidget* parent = nullptr);
    // Not applied: every configurable plug-in hears CancelConfig.
    ~CPluginPage() override;

    // The dialog's OK: the ticks take effect and "DisabledPlugins" lists the
    // unticked ones. Always succeeds.
    bool Apply(COptionsModel& options) override;
    // The dialog's Cancel: every configurable plug-in hears CancelConfig, once.
    void Cancelled() override;

    QListWidget* List() const { return list_; }
    QPushButton* ConfigButton() const { return config_; }
    QPushButton* AboutButton() const { return about_; }
    QLabel* FileName() const { return fileName_; }
    QPlainTextEdit* Description() const { return description_; }
    // The skipped libraries and bad component entries, one a line; hidden
    // when there are none.
    QPlainTextEdit* Problems() const { return problems_; }

  private:
    CPluginItem* ItemAt(int row) const;
    CPluginItem* Selected() const;
    void UpdateSelection();

    QListWidget* list_;
    QPushButton* config_;
    QPushButton* about_;
    QLabel* fileName_;
    QPlainTextEdit* description_;
    QPlainTextEdit* problems_;
    // Applied or cancelled: the configuration session is over.
    bool finished_ = false;
};
