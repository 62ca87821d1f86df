// CScriptWindow: the object scripts and plug-ins know as Window. It moves the
// editing session's caret (counted from 1 here) through the same entry as the
// pointer tool, shows message boxes and input boxes through the host's UI and
// runs timers whose ticks it raises as OnTimeout.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "script/CCmdTargetPlus.h"
#include "script/IScriptHostUi.h"
#include "script/IScriptTimers.h"

class CEditSession;

namespace script {

class CScriptWindow : public CCmdTargetPlus {
  public:
    CScriptWindow();
    // Each may be null (no editor yet, no UI, no timer service); the members
    // then answer their defaults.
    void SetSession(CEditSession* session) { session_ = session; }
    void SetUi(IScriptHostUi* ui) { ui_ = ui; }
    void SetTimers(IScriptTimers* timers) { timers_ = timers; }
    // Told true before a box opens and false after it closes.
    void SetModalNotice(std::function<void(bool)> notice) { modalNotice_ = std::move(notice); }

    int GetCaretX() const;
    int GetCaretY() const;
    void SetCaretX(int x);
    void SetCaretY(int y);
    bool MoveCaret(int x, int y);
    int SetTimeout(int milliseconds);
    void ClearTimeout(int id);
    int MessageBox(const std::string& text, const std::string& caption, int type);
    // The text typed, or none for Cancel; none without a UI.
    std::optional<std::string> InputBox(const InputBoxRequest& request);
    void CloseScriptBoxes() {
        if (ui_) ui_->CloseScriptBoxes();
    }

  protected:
    cp_result InvokeMember(const cp_member_desc& member, bool put,
                           const std::vector<dispatch::CVariant>& args, dispatch::CVariant& result,
                           cp_excepinfo* error) override;

  private:
    int PageWidth() const;
    int PageHeight() const;
    // The caret onto (column, row), counted from 0, as the script gives it.
    void PlaceCaret(int column, int row);

    CEditSession* session_ = nullptr;
    IScriptHostUi* ui_ = nullptr;
    IScriptTimers* timers_ = nullptr;
    std::function<void(bool)> modalNotice_;
};

} // namespace script
