// The progress bar of a long export: a window-modal progress dialog that
// appears only once the export has taken more than half a second, with a
// button that stops it. Report() is the export's progress callback.
#pragma once

#include <memory>

class QProgressDialog;
class QString;
class QWidget;

class CExportProgressBar {
  public:
    static constexpr int kShowAfterMs = 500;

    CExportProgressBar(QWidget* parent, const QString& text);
    ~CExportProgressBar();

    // Moves the bar on and lets the window repaint; false once the user stopped the export.
    bool Report(int done, int total);
    void Close();
    bool Shown() const;

  private:
    std::unique_ptr<QProgressDialog> dialog_;
};
