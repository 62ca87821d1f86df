// The animation's preview and its export: the wizard, then the text on the
// clipboard or a file (asciicast, GIF, APNG) with a progress bar for an
// export that takes a while.
#pragma once

struct AnimationExportSettings;
class CCellscribeDoc;
class COptionsModel;
class ISettingsStore;
class QStatusBar;
class QWidget;

class CAnimationCommands {
  public:
    CAnimationCommands(QWidget* parent, QStatusBar* statusBar, CCellscribeDoc& document,
                       COptionsModel& options, ISettingsStore& settings)
        : parent_(parent), statusBar_(statusBar), document_(document), options_(options),
          settings_(settings) {}

    // Plays until a key or a click; a key that ends one does not start another.
    void Preview();
    void Export();

  private:
    // The wizard's file type (AnimationFileCommand.cpp).
    void exportFile(const AnimationExportSettings& settings);

    QWidget* parent_;
    QStatusBar* statusBar_;
    CCellscribeDoc& document_;
    COptionsModel& options_;
    ISettingsStore& settings_;
    bool previewing_ = false;
};
