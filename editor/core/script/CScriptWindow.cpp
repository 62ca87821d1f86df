#include "script/CScriptWindow.h"

#include "script/TypeLibrary.h"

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

int CScriptWindow::GetCaretX() const {
    return host_ ? host_->CaretX() + 1 : 0;
}

int CScriptWindow::GetCaretY() const {
    return host_ ? host_->CaretY() + 1 : 0;
}

void CScriptWindow::SetCaretX(int x) {
    if (host_) host_->SetCaret(SetterCell(x, host_->PageWidth()), host_->CaretY());
}

void CScriptWindow::SetCaretY(int y) {
    if (host_) host_->SetCaret(host_->CaretX(), SetterCell(y, host_->PageHeight()));
}

bool CScriptWindow::MoveCaret(int x, int y) {
    if (!host_ || x < 1 || x > host_->PageWidth() || y < 1 || y > host_->PageHeight()) return false;
    host_->SetCaret(x - 1, y - 1);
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
    if (!host_) return 0;
    if (modalNotice_) modalNotice_(true);
    const int answer = host_->MessageBox(text, caption, type);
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
        result = CVariant(CP_VT_I4, host_ ? host_->CodePage() : 936);
        return CP_OK;
    }
    return CP_E_MEMBERNOTFOUND;
}

} // namespace script
