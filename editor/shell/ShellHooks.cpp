#include "shell/ShellHooks.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>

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

std::unique_ptr<QFileDialog> MakeFileDialog(const FileRequest& request) {
    auto dialog = std::make_unique<QFileDialog>(request.parent, request.caption,
                                                request.directory, request.filter);
    dialog->setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog->setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!request.defaultSuffix.isEmpty()) dialog->setDefaultSuffix(request.defaultSuffix);
    if (!request.selectedFilter.isEmpty()) dialog->selectNameFilter(request.selectedFilter);
    if (!request.choices.isEmpty()) {
        dialog->setOption(QFileDialog::DontUseNativeDialog, true);
        // Qt's dialog lays itself out on a grid: label column, field column.
        if (auto* grid = qobject_cast<QGridLayout*>(dialog->layout())) {
            auto* combo = new QComboBox(dialog.get());
            combo->setObjectName(QStringLiteral("FileDialogChoice"));
            combo->addItems(request.choices);
            if (request.chosenChoice && *request.chosenChoice >= 0 &&
                *request.chosenChoice < combo->count())
                combo->setCurrentIndex(*request.chosenChoice);
            auto* label = new QLabel(request.choiceLabel, dialog.get());
            label->setBuddy(combo);
            const int row = grid->rowCount();
            grid->addWidget(label, row, 0);
            grid->addWidget(combo, row, 1);
        }
    }
    return dialog;
}

QString AskFileName(const FileRequest& request) {
    if (fileHook()) return fileHook()(request);
    const std::unique_ptr<QFileDialog> dialog = MakeFileDialog(request);
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return {};
    if (request.chosenFilter) *request.chosenFilter = dialog->selectedNameFilter();
    if (request.chosenChoice)
        if (auto* combo = dialog->findChild<QComboBox*>(QStringLiteral("FileDialogChoice")))
            *request.chosenChoice = combo->currentIndex();
    return dialog->selectedFiles().first();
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
