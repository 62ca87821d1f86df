#include "shell/ShellHooks.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>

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
QPointer<QWidget>& focusHome() {
    static QPointer<QWidget> home;
    return home;
}

// Gives the keyboard back to the focus home when a modal step ends: without a
// window manager nobody else does, and the next shortcut would be lost.
class FocusReturn {
  public:
    FocusReturn() = default;
    FocusReturn(const FocusReturn&) = delete;
    FocusReturn& operator=(const FocusReturn&) = delete;
    ~FocusReturn() {
        QWidget* home = focusHome();
        if (!home || !home->isVisible()) return;
        // A box over a dialog that is still open: the keyboard goes back to
        // the dialog, as the dialog's own code expects.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible() && qobject_cast<QDialog*>(top)) return;
        home->window()->activateWindow();
        home->setFocus(Qt::OtherFocusReason);
    }
};

// A box's window to centre over: its owner's, else the focus home's.
QWidget* PlacementOwner(QWidget* parent) {
    if (parent) return parent->window();
    QWidget* home = focusHome();
    return home && home->isVisible() ? home->window() : nullptr;
}
} // namespace

bool HasMessageHook() {
    return static_cast<bool>(messageHook());
}

void SetFocusHome(QWidget* home) {
    focusHome() = home;
}

QWidget* FocusHome() {
    return focusHome();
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
    FocusReturn focusBack;
    if (messageHook()) return messageHook()(request);
    QMessageBox box(request.icon, request.caption, request.text, request.buttons, request.parent);
    for (const auto& [button, text] : request.buttonTexts)
        if (QAbstractButton* b = box.button(button)) b->setText(text);
    if (request.defaultButton != QMessageBox::NoButton) box.setDefaultButton(request.defaultButton);
    QCheckBox* check = nullptr;
    if (request.checked) {
        check = new QCheckBox(request.checkText, &box);
        check->setChecked(*request.checked);
        box.setCheckBox(check);
    }
    if (!request.parent) box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    if (QWidget* owner = PlacementOwner(request.parent)) {
        box.adjustSize();
        box.move(owner->frameGeometry().center() - box.rect().center());
    }
    box.raise();
    box.activateWindow();
    const auto answer = static_cast<QMessageBox::StandardButton>(box.exec());
    if (check) *request.checked = check->isChecked();
    return answer;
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
    FocusReturn focusBack;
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
    FocusReturn focusBack;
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
