// Which ESC form a program receiving pasted ANSI text gets (option EscType):
// 0 single ESC, 1 double ESC, 2 single for the terminal whose window title
// begins with "S-Term" and for the terminals and board clients the settings
// list by X11 window class (SingleEscClasses), double for everyone else.
#pragma once

#include <string>
#include <string_view>

namespace clipformat {

// 0 (single) or 1 (double) for an EscType and the receiving window's title (UTF-8).
int EscFormFor(int escType, std::string_view foregroundTitle);

// The same, the window's class counting too: `windowClass` is the WM_CLASS
// property as X keeps it (the instance and the class name, each ended by a
// zero byte), `classList` the settings' names separated by ";"; a name is
// matched against either, ignoring case.
int EscFormFor(int escType, std::string_view foregroundTitle, std::string_view windowClass,
               std::string_view classList);

// Whether one of the two names of `windowClass` is in `classList`.
bool ClassListed(std::string_view windowClass, std::string_view classList);

// The list SingleEscClasses starts with: common Linux terminals and board clients.
extern const char kDefaultSingleEscClasses[];

// The writer's double-ESC text in the form the receiver gets.
std::string RenderForReceiver(const std::string& doubleEscText, int escType,
                              std::string_view foregroundTitle,
                              std::string_view windowClass = {},
                              std::string_view classList = {});

} // namespace clipformat
