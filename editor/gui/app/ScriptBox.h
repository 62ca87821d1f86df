// CScriptBox: a script's message box that leaves the user a way out
// (CScriptModal): Ctrl+Break in the box and the Script menu's stop command
// stay reachable; stopping the script closes the box (Close).
#pragma once

#include <map>

#include <QMessageBox>

#include "app/ScriptModal.h"
#include "shell/ShellHooks.h"

class QAbstractButton;

class CScriptBox {
  public:
    using Exits = CScriptModal::Exits;
    CScriptBox(const shell::MessageRequest& request, Exits exits);

    // Shows the box and waits for it; NoButton when it was closed by Close
    // or without a button.
    QMessageBox::StandardButton Run();
    // Ends Run; safe before Run has started and after it has ended.
    void Close() { modal_.Close(); }
    QMessageBox& Box() { return box_; }
    CScriptModal& Modal() { return modal_; }

  private:
    void AddButtons(const shell::MessageRequest& request);
    // The standard button the user pressed, NoButton for none.
    QMessageBox::StandardButton Pressed() const;

    QMessageBox box_;
    // Buttons made with captions of their own, and what each stands for.
    std::map<QAbstractButton*, QMessageBox::StandardButton> own_;
    CScriptModal modal_;
};
