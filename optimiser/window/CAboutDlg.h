// The about box (dialog 100): icon, version line, author and date, OK.
#pragma once

#include <QDialog>

namespace slim {

class CAboutDlg : public QDialog {
    Q_OBJECT
  public:
    explicit CAboutDlg(QWidget* parent = nullptr);
};

} // namespace slim
