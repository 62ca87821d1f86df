// The character box in its dock: the box itself over the character-set file
// (or sets in memory for the run without one), its attachment beside the
// view, the set menu at the toolbox's button, and its state in the profile
// (the shown set, the grid size, attached or not).
#pragma once

#include <memory>

struct FrameHost;
class CCellscribeView;
class CCharBox;
class CCharBoxFollower;
class CMemoryCharSetStore;
class CRecentCharsBar;
class QDockWidget;
class QToolButton;
class QWidget;

class CCharBoxDock {
  public:
    // Fills `dock`; characters inserted from the box go to `recent`; keys
    // held with the Windows key in the view steer the grid.
    CCharBoxDock(QDockWidget* dock, CCellscribeView* view, QWidget* frame, const FrameHost& host,
                 CRecentCharsBar* recent);
    // The follower watches the view and the box, which go after this.
    ~CCharBoxDock();

    CCharBox* Contents() const { return contents_; }
    // Below `button` while it shows; without one the menu opens by itself.
    void ShowSetMenu(QToolButton* button);
    // An attached box keeps the distance it has now from the view's top.
    void RecordOffset();
    void SaveState();

  private:
    QDockWidget* dock_;
    CCellscribeView* view_;
    const FrameHost& host_;
    std::unique_ptr<CMemoryCharSetStore> memoryCharSets_;
    CCharBox* contents_ = nullptr;
    CCharBoxFollower* follower_ = nullptr;
};
