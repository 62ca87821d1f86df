// Every modal interaction of the editor (message boxes, file dialogs, modal
// dialogs) goes through these hooks, so a test can answer them in place of a
// person. Without a hook installed the real Qt widget is shown.
#pragma once

#include <functional>
#include <map>
#include <memory>

#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QString>
#include <QStringList>

namespace shell {

struct MessageRequest {
    QWidget* parent = nullptr;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString caption;
    QString text;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    // The button Enter presses; NoButton leaves the choice to the box.
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    // Own captions for some of the buttons; the answer is still the standard button.
    std::map<QMessageBox::StandardButton, QString> buttonTexts;
    // A check box under the text ("do not ask again") when `checked` is set:
    // it starts from and receives the box's state.
    QString checkText;
    bool* checked = nullptr;
};
using MessageHook = std::function<QMessageBox::StandardButton(const MessageRequest&)>;

struct FileRequest {
    QWidget* parent = nullptr;
    bool save = false;
    QString caption;
    QString directory; // initial folder or file name
    QString filter;
    QString defaultSuffix;
    QString selectedFilter; // the filter entry shown first
    // When set, receives the filter entry the user left selected.
    QString* chosenFilter = nullptr;
    // A choice shown below the file list (the open dialog's code page): its
    // label and entries; `chosenChoice` holds the entry shown first and
    // receives the one the user left selected. No entries, no choice.
    QString choiceLabel;
    QStringList choices;
    int* chosenChoice = nullptr;
};
// Answers the chosen path, or an empty string for a cancelled dialog.
using FileHook = std::function<QString(const FileRequest&)>;

// Answers QDialog::Accepted or Rejected; the hook may fill the dialog's fields first.
using DialogHook = std::function<int(QDialog&)>;

// Each setter returns the previous hook so a test can put it back.
MessageHook SetMessageHook(MessageHook hook);
FileHook SetFileHook(FileHook hook);
DialogHook SetDialogHook(DialogHook hook);

QMessageBox::StandardButton ShowMessage(const MessageRequest& request);
// Whether a test answers the message boxes (then no box is shown).
bool HasMessageHook();
QString AskFileName(const FileRequest& request);
// The Qt dialog AskFileName shows, not yet shown: with a choice it is Qt's own
// widget (a system dialog has no room for it), the choice a combo box named
// "FileDialogChoice" under the file type.
std::unique_ptr<QFileDialog> MakeFileDialog(const FileRequest& request);
int ExecDialog(QDialog& dialog);

// The widget that gets the keyboard back after every message box and dialog
// above (the editing view), whatever the window manager does, or none. A box
// without an owner is centred over its window.
void SetFocusHome(QWidget* home);
QWidget* FocusHome();

// The caption of program errors.
inline QString ErrorCaption() {
    return QStringLiteral("Cellscribe 3");
}

// A program error: caption "Cellscribe 3", error icon, no owner, brought to the front.
void ShowErrorMessage(const QString& text);

} // namespace shell
