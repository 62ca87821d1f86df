// The title (UTF-8) of the window that has the focus on the desktop: the
// window manager's _NET_ACTIVE_WINDOW, or without one the X input focus;
// empty off X11.
#pragma once

#include <string>

std::string ForegroundWindowTitle();

// The same window's WM_CLASS property as stored (instance and class name,
// each ended by a zero byte); empty off X11 or without one.
std::string ForegroundWindowClass();
