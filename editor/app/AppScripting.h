// The editor's side of the script host: the host itself (the Application
// object), its Qt timers, and the editor behind its seams: the caret of the
// view, message boxes through the shell hooks, the Script submenu and the
// script commands. Owned by the application object.
#pragma once

#include <memory>

#include <QObject>

#include "script/CScriptHost.h"
#include "script/IScriptHostUi.h"
#include "script/IScriptWindowHost.h"

class CCellscribeApp;
class CCommandTable;
class CMainFrame;
class QMenu;

namespace jscript {
class CQtScriptTimers;
}

class CAppScripting : public QObject,
                      public script::IScriptHostUi,
                      public script::IScriptWindowHost {
    Q_OBJECT
  public:
    explicit CAppScripting(CCellscribeApp& app);
    ~CAppScripting() override;

    script::CScriptHost& Host() { return *host_; }

    // Binds the frame's Script submenu: rebuilt from the Script folder each
    // time it opens.
    void AttachFrame(CMainFrame* frame);
    // 30011 run script, 30013 stop, 29100-29149 the Script-menu entries.
    void RegisterCommands(CCommandTable& table);
    // The command 30011: the open dialog, then the chosen file.
    void OnRunScript();

    // IScriptHostUi
    void ShowError(const std::string& text) override;
    void ShowScriptError(const std::string& text) override;
    // IScriptWindowHost
    int CaretX() const override;
    int CaretY() const override;
    void SetCaret(int x, int y) override;
    int PageWidth() const override;
    int PageHeight() const override;
    int MessageBox(const std::string& text, const std::string& caption, int type) override;

  private:
    void FillMenu(QMenu* menu);

    CCellscribeApp& app_;
    CMainFrame* frame_ = nullptr;
    std::unique_ptr<jscript::CQtScriptTimers> timers_;
    std::unique_ptr<script::CScriptHost> host_;
};
