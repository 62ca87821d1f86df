#include "app/ScriptMessageBox.h"

namespace script_box {

namespace {

using SB = QMessageBox::StandardButton;

// MB_CANCELTRYCONTINUE has no Qt buttons of its own: Retry stands for
// "Try Again" and Ignore for "Continue", with their own captions.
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

// The n-th button (from 0) of a group, in the platform's order; the first
// when the group has fewer.
SB NthButton(int group, int n) {
    static const SB kOrder[7][3] = {
        {SB::Ok, SB::NoButton, SB::NoButton}, {SB::Ok, SB::Cancel, SB::NoButton},
        {SB::Abort, SB::Retry, SB::Ignore},   {SB::Yes, SB::No, SB::Cancel},
        {SB::Yes, SB::No, SB::NoButton},      {SB::Retry, SB::Cancel, SB::NoButton},
        {SB::Cancel, SB::Retry, SB::Ignore},
    };
    const SB* order = kOrder[group >= 0 && group <= 6 ? group : 0];
    return n >= 0 && n < 3 && order[n] != SB::NoButton ? order[n] : order[0];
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
    // MB_DEFBUTTON1 to 3: a box that asks before something is lost can make
    // its safe answer the one Enter gives.
    request.defaultButton = NthButton(type & 0xF, (type >> 8) & 0xF);
    if ((type & 0xF) == 6)
        request.buttonTexts = {{SB::Cancel, QStringLiteral("取消")},
                               {SB::Retry, QStringLiteral("重试")},
                               {SB::Ignore, QStringLiteral("继续")}};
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
