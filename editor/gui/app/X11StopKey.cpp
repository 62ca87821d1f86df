#include "app/X11StopKey.h"

#include <cstdlib>

#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace {

bool IsDown(const char keys[32], unsigned char code) {
    return code != 0 && (keys[code / 8] & (1 << (code % 8))) != 0;
}

} // namespace

CX11StopKey::CX11StopKey() {
    // Taken now: the environment is read on the window thread only.
    if (const char* name = std::getenv("DISPLAY")) displayName_ = name;
}

CX11StopKey::~CX11StopKey() {
    if (display_) XCloseDisplay(display_);
}

bool CX11StopKey::Open() {
    if (tried_) return display_ != nullptr;
    tried_ = true;
    if (displayName_.empty()) return false;
    display_ = XOpenDisplay(displayName_.c_str());
    if (!display_) return false;
    breakKeys_[0] = XKeysymToKeycode(display_, XK_Pause);
    breakKeys_[1] = XKeysymToKeycode(display_, XK_Break);
    ctrlKeys_[0] = XKeysymToKeycode(display_, XK_Control_L);
    ctrlKeys_[1] = XKeysymToKeycode(display_, XK_Control_R);
    return true;
}

bool CX11StopKey::Held() {
    if (!Open()) return false;
    char keys[32];
    XQueryKeymap(display_, keys);
    const bool ctrl = IsDown(keys, ctrlKeys_[0]) || IsDown(keys, ctrlKeys_[1]);
    const bool brk = IsDown(keys, breakKeys_[0]) || IsDown(keys, breakKeys_[1]);
    return ctrl && brk;
}
