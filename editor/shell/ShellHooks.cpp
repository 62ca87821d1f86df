#include "shell/ShellHooks.h"

#include <QAbstractButton>
#include <QFileDialog>

namespace shell {
namespace {
MessageHook& messageHook() {
    static MessageHook hook;
    return hook;
}
FileHook& fileHook() {
    static FileHook hook;
    return hook;
}
DialogHook& dialogHook() {
    static DialogHook hook;
    return hook;
}
} // namespace

bool HasMessageHook() {
    return static_cast<bool>(messageHook());
}

MessageHook SetMessageHook(MessageHook hook) {
    std::swap(messageHook(), hook);
    return hook;
}
FileHook SetFileHook(FileHook hook) {
    std::swap(fileHook(), hook);
    return hook;
}
DialogHook SetDialogHook(DialogHook hook) {
    std::swap(dialogHook(), hook);
    return hook;
}

QMessageBox::StandardButton ShowMessage(const MessageRequest& request) {
    if (messageHook()) return messageHook()(request);
    QMessageBox box(request.icon, request.caption, request.text, request.buttons, request.parent);
    for (const auto& [button, text] : request.buttonTexts)
        if (QAbstractButton* b = box.button(button)) b->setText(text);
    if (request.defaultButton != QMessageBox::NoButton) box.setDefaultButton(request.defaultButton);
    if (!request.parent) box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    box.raise();
    box.activateWindow();
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

QString AskFileName(const FileRequest& request) {
    if (fileHook()) return fileHook()(request);
    QFileDialog dialog(request.parent, request.caption, request.directory, request.filter);
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!request.defaultSuffix.isEmpty()) dialog.setDefaultSuffix(request.defaultSuffix);
    if (!request.selectedFilter.isEmpty()) dialog.selectNameFilter(request.selectedFilter);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    if (request.chosenFilter) *request.chosenFilter = dialog.selectedNameFilter();
    return dialog.selectedFiles().first();
}

int ExecDialog(QDialog& dialog) {
    if (dialogHook()) return dialogHook()(dialog);
    return dialog.exec();
}

void ShowErrorMessage(const QString& text) {
    MessageRequest request;
    request.icon = QMessageBox::Critical;
    request.caption = ErrorCaption();
    request.text = text;
    request.buttons = QMessageBox::Ok;
    ShowMessage(request);
}

} // namespace shell
