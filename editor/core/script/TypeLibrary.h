// The editor's type library "Cellscribe" 1.0: the automation object model
// (Application, Window, their events, the message-box enumerations and the
// plug-in interface) as a static table that engines and plug-ins read.
#pragma once

#include "dispatch/cellplug.h"

namespace script {

const cp_typelib& CellscribeTypeLib();

// Type names as they appear in the table.
inline constexpr const char* kApplicationClass = "Application";
inline constexpr const char* kWindowClass = "Window";
inline constexpr const char* kIApplication = "IApplication";
inline constexpr const char* kIWindow = "IWindow";
inline constexpr const char* kIApplicationEvents = "IApplicationEvents";
inline constexpr const char* kIWindowEvents = "IWindowEvents";

// Dispatch ids, by position in each interface.
namespace dispid {
inline constexpr cp_dispid Version = 1, Window = 2, Path = 3;
inline constexpr cp_dispid CaretX = 1, CaretY = 2, SetTimeout = 3, ClearTimeout = 4, MoveCaret = 5,
                           MessageBox = 6, CodePage = 7;
inline constexpr cp_dispid AppOnEventTest = 1, OnQuit = 2;
inline constexpr cp_dispid OnTimeout = 1, WindowOnEventTest = 2;
} // namespace dispid

} // namespace script
