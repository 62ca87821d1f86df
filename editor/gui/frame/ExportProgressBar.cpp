#include "frame/ExportProgressBar.h"

#include <QCoreApplication>
#include <QProgressDialog>

CExportProgressBar::CExportProgressBar(QWidget* parent, const QString& text)
    : dialog_(std::make_unique<QProgressDialog>(text, QString(), 0, 1, parent)) {
    dialog_->setObjectName(QStringLiteral("ExportProgress"));
    dialog_->setWindowModality(Qt::WindowModal);
    dialog_->setMinimumDuration(kShowAfterMs);
    dialog_->setAutoClose(false);
    dialog_->setAutoReset(false);
    dialog_->setCancelButtonText(QCoreApplication::translate("QPlatformTheme", "Cancel"));
    dialog_->setValue(0); // starts the clock of the minimum duration
}

CExportProgressBar::~CExportProgressBar() = default;

bool CExportProgressBar::Report(int done, int total) {
    dialog_->setMaximum(total);
    // Shows the dialog once the minimum duration is past and more work is left.
    dialog_->setValue(done);
    QCoreApplication::processEvents();
    return !dialog_->wasCanceled();
}

void CExportProgressBar::Close() {
    dialog_->close();
}

bool CExportProgressBar::Shown() const {
    return dialog_->isVisible();
}
