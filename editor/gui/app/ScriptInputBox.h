// CScriptInputBox: a script's InputBox. The prompt, an edit field holding
// the default text, OK and Cancel; like a script's message box it keeps the
// way out open (CScriptModal), and stopping the script closes it.
#pragma once

#include <optional>

#include <QDialog>
#include <QString>

#include "app/ScriptModal.h"
#include "script/InputBoxRequest.h"

class QLabel;
class QLineEdit;

class CScriptInputBox {
  public:
    CScriptInputBox(const script::InputBoxRequest& request, QWidget* owner,
                    CScriptModal::Exits exits);

    // Shows the box and waits for it: the text in the field for OK; none for
    // Cancel, a box closed otherwise, or Close.
    std::optional<QString> Run();
    void Close() { modal_.Close(); }
    QDialog& Dialog() { return dialog_; }
    QLineEdit& Field() { return *field_; }
    CScriptModal& Modal() { return modal_; }

    // Where the box goes on a screen of `available` geometry and
    // `dotsPerInch`: the point given in twips, else centred across and a
    // third of the way down.
    static QPoint Placement(const script::InputBoxRequest& request, const QSize& box,
                            const QRect& available, double dotsPerInch);

  private:
    void Place(const script::InputBoxRequest& request);

    QDialog dialog_;
    QLabel* prompt_ = nullptr;
    QLineEdit* field_ = nullptr;
    CScriptModal modal_;
};
