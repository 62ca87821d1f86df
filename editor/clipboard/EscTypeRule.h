// Which ESC form a program receiving pasted ANSI text gets (option EscType):
// 0 single ESC, 1 double ESC, 2 single only for the terminal whose window
// title begins with "S-Term", double for everyone else.
#pragma once

#include <string>
#include <string_view>

namespace clipformat {

// 0 (single) or 1 (double) for an EscType and the receiving window's title (UTF-8).
int EscFormFor(int escType, std::string_view foregroundTitle);

// The writer's double-ESC text in the form the receiver gets.
std::string RenderForReceiver(const std::string& doubleEscText, int escType,
                              std::string_view foregroundTitle);

} // namespace clipformat
