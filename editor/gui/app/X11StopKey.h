// CX11StopKey: whether Ctrl+Break is held, read straight from the X server
// on a connection of its own, so that the script watchdog's thread can ask
// while the window thread is busy in script code and sees no key events.
#pragma once

#include <string>

struct _XDisplay;

class CX11StopKey {
  public:
    CX11StopKey();
    ~CX11StopKey();
    CX11StopKey(const CX11StopKey&) = delete;
    CX11StopKey& operator=(const CX11StopKey&) = delete;

    // Call from one thread only. False without an X display.
    bool Held();

  private:
    bool Open();

    std::string displayName_;
    _XDisplay* display_ = nullptr;
    bool tried_ = false;
    unsigned char breakKeys_[2] = {0, 0}; // Pause and Break
    unsigned char ctrlKeys_[2] = {0, 0};  // left and right Control
};
