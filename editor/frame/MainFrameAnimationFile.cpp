// The animation as a file (asciicast, GIF, APNG): the save dialog, a progress
// bar for an export that takes a while, and the outcome.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProgressDialog>
#include <QStatusBar>

#include "file/FileLimits.h"
#include "frame/MainFrame.h"
#include "lang/StringIds.h"
#include "render/AnimationFileExport.h"
#include "settings/OptionsModel.h"
#include "shell/FileDialogs.h"
#include "shell/ShellHooks.h"
#include "shell/UiText.h"

namespace {
// An export shorter than this shows no progress bar.
constexpr int kProgressAfterMs = 500;
} // namespace

void CMainFrame::exportAnimationFile(const AnimationExportSettings& settings) {
    const QString documentPath = QString::fromLocal8Bit(document_.Path().c_str());
    const QFileInfo info(documentPath);
    const QString base = documentPath.isEmpty() ? QStringLiteral("animation")
                                                : info.completeBaseName();
    const QString suggestion =
        (documentPath.isEmpty() ? QString() : info.absolutePath() + QLatin1Char('/')) + base +
        QLatin1Char('.') + file_dialogs::AnimationFileExtension(settings.FileType);
    const QString chosen =
        file_dialogs::AskAnimationFilePath(this, settings.FileType, suggestion);
    if (chosen.isEmpty()) return;
    const QString absolute = QFileInfo(chosen).absoluteFilePath();

    AnimationFileSettings file = AnimationFileSettings::From(settings);
    file.defaultHighlight = options_->DefaultHighlight;
    file.title = document_.FileTitle();

    QProgressDialog progress(ui::String(str::AnimationFileProgress), QString(), 0, 1, this);
    progress.setObjectName(QStringLiteral("AnimationFileProgress"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(kProgressAfterMs);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    progress.setCancelButtonText(
        QCoreApplication::translate("QPlatformTheme", "Cancel"));
    const auto report = [&progress](int done, int total) {
        progress.setMaximum(total);
        progress.setValue(done); // shows the dialog once the minimum duration is past
        QCoreApplication::processEvents();
        return !progress.wasCanceled();
    };
    std::string reason;
    const ExportOutcome outcome = ExportAnimationFile(
        document_, file, QFile::encodeName(absolute).toStdString(), report, &reason);
    progress.close();

    const QString shownPath = QDir::toNativeSeparators(absolute);
    switch (outcome) {
    case ExportOutcome::kWritten:
        statusBar()->showMessage(ui::Format(str::AnimationFileExported, shownPath));
        return;
    case ExportOutcome::kStopped:
        return;
    case ExportOutcome::kTooLarge:
        shell::ShowErrorMessage(ui::Format(
            str::AnimationFileFailed, shownPath,
            ui::Format(str::AnimationFileTooLarge,
                       QString::fromStdString(file::SizeText(file::kMaxOutputBytes)))));
        return;
    case ExportOutcome::kFailed:
        shell::ShowErrorMessage(
            ui::Format(str::AnimationFileFailed, shownPath, QString::fromStdString(reason)));
        return;
    }
}
