#include "frame/SaveFlow.h"

#include <cerrno>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "document/CellscribeDoc.h"
#include "frame/FrameHost.h"
#include "frame/DocumentName.h"
#include "lang/StringIds.h"
#include "settings/OptionsModel.h"
#include "shell/FileDialogs.h"
#include "shell/FileErrors.h"
#include "shell/ShellHooks.h"
#include "shell/UiText.h"

bool CSaveFlow::MaybeSave() {
    if (!document_.IsModified()) return true;
    shell::MessageRequest request;
    request.parent = parent_;
    request.icon = QMessageBox::Warning;
    request.caption = QString::fromLatin1(frame_names::kAppName);
    request.text = ui::Format(str::AskSaveChanges, frame_text::DocumentName(document_));
    request.buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    switch (shell::ShowMessage(request)) {
    case QMessageBox::Yes:
        return Save();
    case QMessageBox::No:
        return true;
    default:
        return false;
    }
}

bool CSaveFlow::askSaveKind(FileKind* kind) {
    shell::MessageRequest request;
    request.parent = parent_;
    request.icon = QMessageBox::Question;
    request.caption = QString::fromLatin1(frame_names::kAppName);
    request.text = ui::Format(str::AskSaveKind, frame_text::DocumentName(document_));
    request.buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    request.buttonTexts = {{QMessageBox::Yes, ui::String(str::SaveKeepAnsi)},
                           {QMessageBox::No, ui::String(str::SaveAsDocument)}};
    switch (shell::ShowMessage(request)) {
    case QMessageBox::Yes:
        *kind = FileKind::AnsiText;
        return true;
    case QMessageBox::No:
        *kind = FileKind::Document;
        return true;
    default:
        return false;
    }
}

bool CSaveFlow::saveTo(const std::string& absolute, FileKind kind) {
    // The option takes the record off scene art's ANSI text; the document
    // remembers it. A document without a record has nothing to leave out.
    if (kind == FileKind::AnsiText && options_->SaveWithoutSauce && document_.Scene().sauce)
        document_.SetSaveWithoutSauce(true);
    std::string error;
    errno = 0;
    if (!document_.Save(absolute, kind, options_->Output(), &error)) {
        const int reason = errno;
        shell::ShowErrorMessage(ui::Format(
            str::SaveFailed,
            QDir::toNativeSeparators(QFile::decodeName(QByteArray::fromStdString(absolute))),
            shell::SaveErrorReason(reason, error)));
        return false;
    }
    // Later saves of this document write the same kind without asking.
    document_.SettleSaveKind(kind);
    recentFiles_.AddToRecentFilePath(absolute);
    if (saved_) saved_();
    return true;
}

bool CSaveFlow::Save() {
    if (document_.Path().empty()) return SaveAs();
    FileKind kind = document_.SaveKind();
    if (!document_.SaveKindSettled() && !askSaveKind(&kind)) return false;
    // The path as the file was opened: its bytes, whatever their encoding.
    return saveTo(document_.Path(), kind);
}

bool CSaveFlow::SaveAs() {
    QString suggestion = QFile::decodeName(QByteArray::fromStdString(document_.Path()));
    if (suggestion.isEmpty()) suggestion = frame_text::UntitledName() + QStringLiteral(".ans");
    FileKind kind = document_.SaveKind();
    const QString path = file_dialogs::AskSavePath(parent_, suggestion, &kind);
    if (path.isEmpty()) return false;
    return saveTo(QFile::encodeName(QFileInfo(path).absoluteFilePath()).toStdString(), kind);
}
