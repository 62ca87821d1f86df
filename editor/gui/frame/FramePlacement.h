// Where the main window stands between runs: its placement ("State": the show
// command, then Qt's geometry) and the layout of its bars ("BarState").
#pragma once

#include <string>

class ISettingsStore;
class QMainWindow;

class CFramePlacement {
  public:
    // Show commands kept in the stored placement.
    static constexpr int kShowNormal = 1, kShowMinimized = 2, kShowMaximized = 3;
    static constexpr int kBarStateVersion = 1;

    CFramePlacement(QMainWindow& window, ISettingsStore& settings)
        : window_(window), settings_(settings) {}

    // A minimised window is not stored: it would come back minimised.
    void Save();
    void SaveBars();
    // The stored geometry; answers the show command (kShowNormal without one).
    int RestoreGeometry();
    void RestoreBars();

  private:
    QMainWindow& window_;
    ISettingsStore& settings_;
};
