// The preview (30020): plays the document's frames in the view, each for its
// own delay, inside the command with a loop of its own so that the window
// stays responsive. Any key press or left or right button press ends it and
// does nothing else; the frame current at the start comes back.
#pragma once

#include <functional>

#include <QObject>

#include "animation/PreviewSchedule.h"
#include "document/CellscribeDoc.h"

class CAnimationPreview : public QObject, public IDocumentObserver {
    Q_OBJECT
  public:
    // `clock` outlives the preview.
    CAnimationPreview(CCellscribeDoc& document, IPreviewClock& clock);
    ~CAnimationPreview() override;

    // Plays at `timingBase` milliseconds per timing unit, from the current frame
    // or from the first one; returns when the preview has ended.
    void Play(int timingBase, bool fromCurrentFrame);
    // Ends a running preview at its next pass.
    void Stop() { stopped_ = true; }
    bool IsPlaying() const { return playing_; }

    // How a pass with nothing to do waits, given the milliseconds left of the
    // frame's delay; by default for events or a short timer.
    void SetIdleWait(std::function<void(long long remainingMs)> wait) {
        idleWait_ = std::move(wait);
    }

    // IDocumentObserver: frames added, removed or reordered end the preview.
    void OnFramesReloaded() override { stopped_ = true; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    static void WaitForEvents(long long remainingMs);

    CCellscribeDoc& document_;
    IPreviewClock& clock_;
    std::function<void(long long)> idleWait_;
    bool playing_ = false;
    bool stopped_ = false;
};
