// The platform's message-box type flags (buttons + icon + default button) as
// a shell message request, and the button pressed as the platform's answer.
#pragma once

#include "shell/ShellHooks.h"

namespace script_box {

// Buttons of the low four bits, icon of the next four, default button of the
// four after those.
shell::MessageRequest Request(const QString& text, const QString& caption, int type,
                              QWidget* parent);
// IDOK .. IDCONTINUE for the pressed button of a box of that type; a box
// closed without a button answers as its Cancel button would (IDOK when it
// has none).
int Answer(QMessageBox::StandardButton pressed, int type);

} // namespace script_box
