// The title (UTF-8) of the window that has the focus on the desktop: the
// window manager's _NET_ACTIVE_WINDOW, or without one the X input focus;
// empty off X11.
#pragma once

#include <string>

std::string ForegroundWindowTitle();
