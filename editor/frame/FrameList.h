// The animation bar's frame list: one line per frame with its number and
// timing, multi-selection for the frame commands, a click shows the frame.
#pragma once

#include <vector>

#include <QListWidget>

#include "document/CellscribeDoc.h"

class CFrameList : public QListWidget, public IDocumentObserver {
    Q_OBJECT
  public:
    CFrameList(CCellscribeDoc& document, QWidget* parent);
    ~CFrameList() override;

    // Selected frame indexes, ascending; the current frame when none is selected.
    std::vector<int> SelectedFrames() const;
    void Reload();

    void OnFramesReloaded() override { Reload(); }
    void OnSelectOnly(int index) override;
    void OnEnsureVisible(int index) override;
    void OnTimingsChanged() override { Reload(); }
    void OnFrameShown(int) override { Reload(); }

  private:
    CCellscribeDoc& document_;
    bool reloading_ = false;
};
