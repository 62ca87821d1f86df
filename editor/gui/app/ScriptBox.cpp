#include "app/ScriptBox.h"

#include <QAbstractButton>
#include <QPushButton>

CScriptBox::CScriptBox(const shell::MessageRequest& request, Exits exits)
    : box_(request.icon, request.caption, request.text, QMessageBox::NoButton, request.parent),
      modal_(box_, std::move(exits), request.parent == nullptr) {
    AddButtons(request);
}

// Buttons with captions of their own (Cancel, Try Again, Continue) are laid
// out in the order the platform's box has them, which Qt's roles would
// change; the others are the standard buttons.
void CScriptBox::AddButtons(const shell::MessageRequest& request) {
    if (request.buttonTexts.empty()) {
        box_.setStandardButtons(request.buttons);
        if (request.defaultButton != QMessageBox::NoButton)
            box_.setDefaultButton(request.defaultButton);
        return;
    }
    static const QMessageBox::StandardButton kOrder[] = {
        QMessageBox::Cancel, QMessageBox::Retry, QMessageBox::Ignore, QMessageBox::Ok,
        QMessageBox::Abort,  QMessageBox::Yes,   QMessageBox::No};
    for (const QMessageBox::StandardButton standard : kOrder) {
        if (!(request.buttons & standard)) continue;
        const auto text = request.buttonTexts.find(standard);
        QPushButton* b = text != request.buttonTexts.end()
                             ? box_.addButton(text->second, QMessageBox::ActionRole)
                             : box_.addButton(standard);
        own_[b] = standard;
        if (standard == request.defaultButton) box_.setDefaultButton(b);
        if (standard == QMessageBox::Cancel) box_.setEscapeButton(b);
    }
}

QMessageBox::StandardButton CScriptBox::Pressed() const {
    QAbstractButton* clicked = box_.clickedButton();
    if (!clicked) return QMessageBox::NoButton;
    const auto own = own_.find(clicked);
    return own != own_.end() ? own->second : box_.standardButton(clicked);
}

QMessageBox::StandardButton CScriptBox::Run() {
    if (!modal_.Run()) return QMessageBox::NoButton;
    return Pressed();
}
