#include "script/CScriptWindow.h"

#include "document/CellscribeDoc.h"

#include "script/TypeLibrary.h"
#include "session/EditSession.h"

namespace script {

using dispatch::CVariant;

namespace {

// A setter's column or row: past the page goes to the first one. Below the
// page is kept inside it too, so the caret never leaves the page.
int SetterCell(int oneBased, int extent) {
    const int cell = oneBased - 1;
    return (cell > extent - 1 || cell < 0) ? 0 : cell;
}

} // namespace

CScriptWindow::CScriptWindow() : CCmdTargetPlus(kIWindow, kIWindowEvents, kWindowClass) {}

int CScriptWindow::PageWidth() const {
    return session_ ? session_->Document().PageWidth() : 0;
}

int CScriptWindow::PageHeight() const {
    return session_ ? session_->Document().PageHeight() : 0;
}

void CScriptWindow::PlaceCaret(int column, int row) {
    // Where typing lands: the session's caret, which the view follows.
    session_->MoveCaretTo(column, row, CEditSession::CaretCell::AsGiven);
}

int CScriptWindow::GetCaretX() const {
    return session_ ? session_->CaretX() + 1 : 0;
}

int CScriptWindow::GetCaretY() const {
    return session_ ? session_->CaretY() + 1 : 0;
}

void CScriptWindow::SetCaretX(int x) {
    if (session_) PlaceCaret(SetterCell(x, PageWidth()), session_->CaretY());
}

void CScriptWindow::SetCaretY(int y) {
    if (session_) PlaceCaret(session_->CaretX(), SetterCell(y, PageHeight()));
}

bool CScriptWindow::MoveCaret(int x, int y) {
    if (!session_ || x < 1 || x > PageWidth() || y < 1 || y > PageHeight()) return false;
    PlaceCaret(x - 1, y - 1);
    return true;
}

int CScriptWindow::SetTimeout(int milliseconds) {
    if (!timers_ || milliseconds < 0) return 0;
    return timers_->Start(milliseconds,
                          [this](int id) { FireEvent(dispid::OnTimeout, {CVariant(id)}); });
}

void CScriptWindow::ClearTimeout(int id) {
    if (timers_) timers_->Stop(id);
}

int CScriptWindow::MessageBox(const std::string& text, const std::string& caption, int type) {
    if (!ui_) return 0;
    if (modalNotice_) modalNotice_(true);
    const int answer = ui_->MessageBox(text, caption, type);
    if (modalNotice_) modalNotice_(false);
    return answer;
}

std::optional<std::string> CScriptWindow::InputBox(const InputBoxRequest& request) {
    if (!ui_) return std::nullopt;
    if (modalNotice_) modalNotice_(true);
    std::optional<std::string> answer = ui_->InputBox(request);
    if (modalNotice_) modalNotice_(false);
    return answer;
}

cp_result CScriptWindow::InvokeMember(const cp_member_desc& member, bool put,
                                      const std::vector<CVariant>& args, CVariant& result,
                                      cp_excepinfo*) {
    switch (member.id) {
    case dispid::CaretX:
        if (put)
            SetCaretX(args[0].ToInt());
        else
            result = CVariant(CP_VT_I2, GetCaretX());
        return CP_OK;
    case dispid::CaretY:
        if (put)
            SetCaretY(args[0].ToInt());
        else
            result = CVariant(CP_VT_I4, GetCaretY());
        return CP_OK;
    case dispid::SetTimeout:
        result = CVariant(SetTimeout(args[0].ToInt()));
        return CP_OK;
    case dispid::ClearTimeout:
        ClearTimeout(args[0].ToInt());
        return CP_OK;
    case dispid::MoveCaret:
        result = CVariant(MoveCaret(args[0].ToInt(), args[1].ToInt()));
        return CP_OK;
    case dispid::MessageBox:
        result = CVariant(MessageBox(args[0].ToString(), args[1].ToString(), args[2].ToInt()));
        return CP_OK;
    case dispid::CodePage:
        result = CVariant(CP_VT_I4, session_ ? session_->Document().CodePage() : 936);
        return CP_OK;
    }
    return CP_E_MEMBERNOTFOUND;
}

} // namespace script
