// The title (UTF-8) of the window that has the focus on the desktop, read
// from the window manager's _NET_ACTIVE_WINDOW; empty off X11 or when the
// window manager does not say.
#pragma once

#include <string>

std::string ForegroundWindowTitle();
