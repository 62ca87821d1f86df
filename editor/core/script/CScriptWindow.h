// CScriptWindow: the object scripts and plug-ins know as Window. It moves the
// editor's caret (counted from 1 here), shows message boxes and runs timers
// whose ticks it raises as OnTimeout.
#pragma once

#include <functional>

#include "script/CCmdTargetPlus.h"
#include "script/IScriptTimers.h"
#include "script/IScriptWindowHost.h"

namespace script {

class CScriptWindow : public CCmdTargetPlus {
  public:
    CScriptWindow();
    // Both may be null (no editor window yet, no timer service); the members
    // then answer their defaults.
    void SetHost(IScriptWindowHost* host) { host_ = host; }
    void SetTimers(IScriptTimers* timers) { timers_ = timers; }
    // Told true before a message box opens and false after it closes.
    void SetModalNotice(std::function<void(bool)> notice) { modalNotice_ = std::move(notice); }

    int GetCaretX() const;
    int GetCaretY() const;
    void SetCaretX(int x);
    void SetCaretY(int y);
    bool MoveCaret(int x, int y);
    int SetTimeout(int milliseconds);
    void ClearTimeout(int id);
    int MessageBox(const std::string& text, const std::string& caption, int type);
    void CloseMessageBoxes() {
        if (host_) host_->CloseMessageBoxes();
    }

  protected:
    cp_result InvokeMember(const cp_member_desc& member, bool put,
                           const std::vector<dispatch::CVariant>& args, dispatch::CVariant& result,
                           cp_excepinfo* error) override;

  private:
    IScriptWindowHost* host_ = nullptr;
    IScriptTimers* timers_ = nullptr;
    std::function<void(bool)> modalNotice_;
};

} // namespace script
