// CScriptModal: runs a script's dialog (a message box, an input box) so that
// it leaves the user a way out. The dialog is modal to the user in all but
// two things: Ctrl+Break in it stops the script, and the menu path to the
// Script menu's stop command stays open. Every other input to the editor's
// windows is held back while it is up; the script's code waits in the
// dialog's own event loop as with any modal dialog. Stopping the script
// closes the dialog (Close).
#pragma once

#include <functional>
#include <vector>

#include <QEventLoop>
#include <QObject>
#include <QPointer>
#include <QTimer>

class QAction;
class QDialog;
class QMenu;

class CScriptModal : public QObject {
    Q_OBJECT
  public:
    struct Exits {
        // The Script menu and its stop command, which stay reachable.
        QMenu* scriptMenu = nullptr;
        QAction* stop = nullptr;
        // The user asked to stop the script from the dialog (Ctrl+Break).
        std::function<void()> stopRequested;
        // Whether Ctrl+Break is held now, asked while the dialog is up (the
        // key as the keyboard has it, whatever event it makes); may be null.
        std::function<bool()> stopKeyHeld;
    };
    // `dialog` outlives this object; `ownerless` keeps it above other windows.
    CScriptModal(QDialog& dialog, Exits exits, bool ownerless);
    ~CScriptModal() override;

    // Shows the dialog and waits until it finishes; false when it was closed
    // by Close (the script was stopped) instead.
    bool Run();
    // Ends Run; safe before Run has started and after it has ended.
    void Close();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Input the dialog lets through to `watched`.
    bool Allowed(QObject* watched, QEvent* event) const;
    bool AllowedInMenu(QMenu* menu, QEvent* event) const;
    void RequestStop();

    QDialog& dialog_;
    QEventLoop loop_;
    QTimer keyPoll_;
    Exits exits_;
    // Menus from the menu bar down to the Script menu.
    std::vector<QPointer<QMenu>> path_;
    bool closed_ = false;
    bool stopping_ = false;
    // The open dialogs, newest last: only the newest one filters.
    static std::vector<CScriptModal*> open_;
};
