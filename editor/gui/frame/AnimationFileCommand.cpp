// The animation as a file (asciicast, GIF, APNG): the save dialog, a progress
// bar for an export that takes a while, and the outcome.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStatusBar>

#include "document/CellscribeDoc.h"
#include "file/FileLimits.h"
#include "frame/AnimationCommands.h"
#include "frame/ExportProgressBar.h"
#include "lang/StringIds.h"
#include "render/AnimationFileExport.h"
#include "settings/OptionsModel.h"
#include "shell/FileDialogs.h"
#include "shell/ShellHooks.h"
#include "shell/UiText.h"

void CAnimationCommands::exportFile(const AnimationExportSettings& settings) {
    const QString documentPath = QString::fromLocal8Bit(document_.Path().c_str());
    const QFileInfo info(documentPath);
    const QString base =
        documentPath.isEmpty() ? QStringLiteral("animation") : info.completeBaseName();
    const QString suggestion =
        (documentPath.isEmpty() ? QString() : info.absolutePath() + QLatin1Char('/')) + base +
        QLatin1Char('.') + file_dialogs::AnimationFileExtension(settings.FileType);
    const QString chosen =
        file_dialogs::AskAnimationFilePath(parent_, settings.FileType, suggestion);
    if (chosen.isEmpty()) return;
    const QString absolute = QFileInfo(chosen).absoluteFilePath();

    AnimationFileSettings file = AnimationFileSettings::From(settings);
    file.defaultHighlight = options_->DefaultHighlight;
    file.title = document_.FileTitle();

    CExportProgressBar progress(parent_, ui::String(str::AnimationFileProgress));
    const auto report = [&progress](int done, int total) { return progress.Report(done, total); };
    std::string reason;
    const ExportOutcome outcome = ExportAnimationFile(
        document_, file, QFile::encodeName(absolute).toStdString(), report, &reason);
    progress.Close();

    const QString shownPath = QDir::toNativeSeparators(absolute);
    switch (outcome) {
    case ExportOutcome::kWritten:
        statusBar_->showMessage(ui::Format(str::AnimationFileExported, shownPath));
        return;
    case ExportOutcome::kStopped:
        return;
    case ExportOutcome::kTooLarge:
        shell::ShowErrorMessage(
            ui::Format(str::AnimationFileFailed, shownPath,
                       ui::Format(str::AnimationFileTooLarge,
                                  QString::fromStdString(file::SizeText(file::kMaxOutputBytes)))));
        return;
    case ExportOutcome::kFailed:
        shell::ShowErrorMessage(
            ui::Format(str::AnimationFileFailed, shownPath, QString::fromStdString(reason)));
        return;
    }
}
