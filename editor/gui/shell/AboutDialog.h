// Dialog 1000 "关于 Cellscribe".
#pragma once

#include <QDialog>

class CAboutDialog : public QDialog {
    Q_OBJECT
  public:
    static constexpr int kResourceId = 1000;
    explicit CAboutDialog(QWidget* parent = nullptr);
};
