// CScriptBox: a script's message box that leaves the user a way out. It is
// modal to the user in all but two things: Ctrl+Break in the box stops the
// script, and the menu path to the Script menu's stop command stays open.
// Every other input to the editor's windows is held back while it is up;
// the script's code waits in the box's own event loop as with any modal
// box. Stopping the script closes the box (Close).
#pragma once

#include <functional>
#include <map>
#include <vector>

#include <QEventLoop>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include "shell/ShellHooks.h"

class QAbstractButton;
class QAction;
class QMenu;

class CScriptBox : public QObject {
    Q_OBJECT
  public:
    struct Exits {
        // The Script menu and its stop command, which stay reachable.
        QMenu* scriptMenu = nullptr;
        QAction* stop = nullptr;
        // The user asked to stop the script from the box (Ctrl+Break).
        std::function<void()> stopRequested;
        // Whether Ctrl+Break is held now, asked while the box is up (the
        // key as the keyboard has it, whatever event it makes); may be null.
        std::function<bool()> stopKeyHeld;
    };
    CScriptBox(const shell::MessageRequest& request, Exits exits);
    ~CScriptBox() override;

    // Shows the box and waits for it; NoButton when it was closed by Close
    // or without a button.
    QMessageBox::StandardButton Run();
    // Ends Run; safe before Run has started and after it has ended.
    void Close();
    QMessageBox& Box() { return box_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void AddButtons(const shell::MessageRequest& request);
    // The standard button the user pressed, NoButton for none.
    QMessageBox::StandardButton Pressed() const;
    // Input the box lets through to `watched`.
    bool Allowed(QObject* watched, QEvent* event) const;
    bool AllowedInMenu(QMenu* menu, QEvent* event) const;
    void RequestStop();

    QMessageBox box_;
    // Buttons made with captions of their own, and what each stands for.
    std::map<QAbstractButton*, QMessageBox::StandardButton> own_;
    QEventLoop loop_;
    QTimer keyPoll_;
    Exits exits_;
    // Menus from the menu bar down to the Script menu.
    std::vector<QPointer<QMenu>> path_;
    bool closed_ = false;
    bool stopping_ = false;
    // The open boxes, newest last: only the newest one filters.
    static std::vector<CScriptBox*> open_;
};
