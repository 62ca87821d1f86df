// The editor's side of the script host: the host itself (the Application
// object, whose Window works over the editing session), its Qt timers, and
// what needs the shell: message boxes and input boxes that keep the way out
// open, the Script submenu (its entries are the command registry's script
// range) and the script commands. Owned by the application object.
#pragma once

#include <memory>
#include <vector>

#include <QObject>

#include "app/ScriptModal.h"
#include "script/CScriptHost.h"
#include "script/IScriptHostUi.h"

class CCellscribeApp;
class CCommandRegistry;
class CMainFrame;
class QMenu;

class CX11StopKey;
class CComponentRegistry;

namespace jscript {
class CQtScriptTimers;
}

class CAppScripting : public QObject, public script::IScriptHostUi {
    Q_OBJECT
  public:
    explicit CAppScripting(CCellscribeApp& app);
    ~CAppScripting() override;

    script::CScriptHost& Host() { return *host_; }

    // Binds the frame's Script submenu: rebuilt from the Script folder each
    // time it opens.
    void AttachFrame(CMainFrame* frame);
    // 30011 run script, 30013 stop, the range 29100-29149 of the entries.
    void RegisterCommands(CCommandRegistry& registry);
    // The command 30011: the open dialog, then the chosen file.
    void OnRunScript();

    // IScriptHostUi
    void ShowError(const std::string& text) override;
    void ShowScriptError(const std::string& text) override;
    std::string LanguageString(int id, const std::string& builtIn) override;
    void Later(std::function<void()> task) override;
    int MessageBox(const std::string& text, const std::string& caption, int type) override;
    std::optional<std::string> InputBox(const script::InputBoxRequest& request) override;
    void CloseScriptBoxes() override;

  private:
    void FillMenu(QMenu* menu);
    // The ways out a script's box keeps open.
    CScriptModal::Exits Exits();
    // The window a script's box belongs to: the main window while it is up.
    QWidget* Owner() const;
    // The script's boxes open now, newest last.
    std::vector<CScriptModal*> boxes_;

    CCellscribeApp& app_;
    CMainFrame* frame_ = nullptr;
    std::unique_ptr<jscript::CQtScriptTimers> timers_;
    // Shared with the host's watchdog thread, which asks it.
    std::shared_ptr<CX11StopKey> stopKey_;
    // CreateObject's components: the list the plug-ins register into. Its
    // libraries stay loaded until the host, and every object it made, is gone.
    std::unique_ptr<CComponentRegistry> components_;
    std::unique_ptr<script::CScriptHost> host_;
};
