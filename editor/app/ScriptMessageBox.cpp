#include "app/ScriptMessageBox.h"

namespace script_box {

namespace {

using SB = QMessageBox::StandardButton;

// MB_CANCELTRYCONTINUE has no Qt buttons of its own: Retry stands for
// "Try Again" and Ignore for "Continue".
QMessageBox::StandardButtons Buttons(int group) {
    switch (group) {
    case 1:
        return SB::Ok | SB::Cancel;
    case 2:
        return SB::Abort | SB::Retry | SB::Ignore;
    case 3:
        return SB::Yes | SB::No | SB::Cancel;
    case 4:
        return SB::Yes | SB::No;
    case 5:
        return SB::Retry | SB::Cancel;
    case 6:
        return SB::Cancel | SB::Retry | SB::Ignore;
    }
    return SB::Ok;
}

QMessageBox::Icon IconOf(int group) {
    switch (group) {
    case 1:
        return QMessageBox::Critical;
    case 2:
        return QMessageBox::Question;
    case 3:
        return QMessageBox::Warning;
    case 4:
        return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

} // namespace

shell::MessageRequest Request(const QString& text, const QString& caption, int type,
                              QWidget* parent) {
    shell::MessageRequest request;
    request.parent = parent;
    request.text = text;
    request.caption = caption;
    request.buttons = Buttons(type & 0xF);
    request.icon = IconOf((type >> 4) & 0xF);
    return request;
}

int Answer(QMessageBox::StandardButton pressed, int type) {
    const int group = type & 0xF;
    const bool tryContinue = group == 6;
    switch (pressed) {
    case SB::Ok:
        return 1;
    case SB::Cancel:
        return 2;
    case SB::Abort:
        return 3;
    case SB::Retry:
        return tryContinue ? 10 : 4;
    case SB::Ignore:
        return tryContinue ? 11 : 5;
    case SB::Yes:
        return 6;
    case SB::No:
        return 7;
    default:
        break;
    }
    if (group == 2) return 3; // closing an abort box is no choice of its own
    return (Buttons(group) & SB::Cancel) ? 2 : 1;
}

} // namespace script_box
