#include "app/AppRecovery.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QStatusBar>

#include <ctime>

#include "app/CellscribeApp.h"
#include "file/InputFile.h"
#include "file/ReadBuffer.h"
#include "frame/MainFrame.h"
#include "lang/StringIds.h"
#include "recovery/RecoveryFile.h"
#include "shell/ShellHooks.h"
#include "shell/UiText.h"
#include "textfile/TextFile.h"

namespace {

// A retry soon after a write still under way.
constexpr int kBusyRetryMs = 500;

QString Utf8(const std::string& text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QString FileName(const std::string& path) {
    return QFile::decodeName(QByteArray(path.data(), qsizetype(path.size())));
}

} // namespace

CAppRecovery::CAppRecovery(CCellscribeApp& app) : app_(app), folder_(app.SettingsDirectory()) {
    clock_.start();
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, [this] { TimerFired(); });
}

CAppRecovery::~CAppRecovery() {
    if (optionsHandle_ >= 0) app_.Options().RemoveListener(optionsHandle_);
    if (started_) app_.Document().RemoveObserver(this);
    if (worker_.joinable()) worker_.join();
}

bool CAppRecovery::Enabled() const {
    return app_.Options()->SaveRecovery != 0 && folder_.Claimed();
}

void CAppRecovery::Start() {
    if (started_) return;
    started_ = true;
    std::string error;
    if (!folder_.Claim(&error) && app_.MainFrame())
        app_.MainFrame()->statusBar()->showMessage(
            ui::Format(str::RecoveryWriteFailed, FileName(folder_.Folder()), Utf8(error)));
    OfferOrphans();
    app_.Document().AddObserver(this);
    optionsHandle_ = app_.Options().AddListener([this](const std::vector<std::string>& keys) {
        if (COptionsModel::Has(keys, "SaveRecovery") ||
            COptionsModel::Has(keys, "RecoveryInterval"))
            ApplyOptions();
    });
    ApplyOptions();
}

void CAppRecovery::OfferOrphans() {
    bool opened = false;
    for (const std::string& orphan : folder_.Orphans()) {
        file::CReadBuffer bytes;
        std::string reason;
        RecoveryHeader header;
        std::string_view document;
        const bool read = file::ReadRegularFile(
                              orphan, textfile::kMaxTextFileBytes + recovery_file::kMaxHeaderBytes,
                              bytes, &reason) == file::ReadStatus::Ok;
        const auto status = read ? recovery_file::Parse(bytes.View(), header, document)
                                 : recovery_file::ParseStatus::Damaged;
        shell::MessageRequest ask;
        ask.parent = app_.MainFrame();
        ask.caption = ui::String(str::RecoveryTitle);
        ask.buttonTexts = {{QMessageBox::Open, ui::String(str::RecoveryOpen)},
                           {QMessageBox::Ignore, ui::String(str::RecoveryKeep)},
                           {QMessageBox::Discard, ui::String(str::RecoveryDiscard)}};
        if (status != recovery_file::ParseStatus::Ok) {
            // Kept unless the user says otherwise: it may be readable elsewhere.
            ask.icon = QMessageBox::Warning;
            ask.text = ui::Format(str::RecoveryCannotRead, FileName(orphan),
                                  reason.empty() ? ui::String(str::ReasonOther).arg(QString())
                                                 : Utf8(reason));
            ask.buttons = QMessageBox::Ignore | QMessageBox::Discard;
            ask.defaultButton = QMessageBox::Ignore;
            if (shell::ShowMessage(ask) == QMessageBox::Discard) CRecoveryFolder::Discard(orphan);
            continue;
        }
        const QString name = header.originalPath.empty() ? ui::String(str::RecoveryUntitled)
                                                         : FileName(header.originalPath);
        const QString when = QDateTime::fromSecsSinceEpoch(header.savedAt)
                                 .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        ask.icon = QMessageBox::Question;
        ask.text = ui::Format(str::RecoveryQuestion, name, when);
        // One document at a time: once one is open, the others wait for later.
        ask.buttons = opened ? (QMessageBox::Ignore | QMessageBox::Discard)
                             : (QMessageBox::Open | QMessageBox::Ignore | QMessageBox::Discard);
        ask.defaultButton = opened ? QMessageBox::Ignore : QMessageBox::Open;
        const auto answer = shell::ShowMessage(ask);
        if (answer == QMessageBox::Discard) {
            CRecoveryFolder::Discard(orphan);
        } else if (answer == QMessageBox::Open) {
            std::string error;
            if (!app_.Document().OpenRecovered(document, header.originalPath, header.saveKind,
                                               header.saveKindSettled, app_.Options()->Document(),
                                               &error)) {
                app_.ShowError(ui::Format(str::RecoveryCannotRead, FileName(orphan), Utf8(error)));
                continue;
            }
            opened = true;
            // Now this run's copy: it goes with the next save or clean exit.
            folder_.Adopt(orphan);
        }
    }
}

void CAppRecovery::ApplyOptions() {
    schedule_.SetInterval(CRecoverySchedule::Ms(app_.Options()->RecoveryInterval) * 1000);
    if (!Enabled()) {
        timer_.stop();
        schedule_.Clear();
        RemoveCopy();
        return;
    }
    if (app_.Document().IsModified()) Changed();
}

void CAppRecovery::Changed() {
    if (!Enabled()) return;
    schedule_.Changed(clock_.elapsed());
    Reschedule();
}

void CAppRecovery::Reschedule() {
    if (!Enabled() || !schedule_.Pending()) {
        timer_.stop();
        return;
    }
    const qint64 wait = std::max<qint64>(0, schedule_.Due() - clock_.elapsed());
    timer_.start(int(std::min<qint64>(wait, 3600 * 1000)));
}

void CAppRecovery::TimerFired() {
    if (writing_) {
        timer_.start(kBusyRetryMs);
        return;
    }
    if (!app_.Document().IsModified()) {
        schedule_.Clear();
        RemoveCopy();
        return;
    }
    if (schedule_.Due() > clock_.elapsed()) {
        Reschedule();
        return;
    }
    CopyNow();
}

bool CAppRecovery::CopyNow() {
    if (writing_ || !folder_.Claimed() || !app_.Document().IsModified()) return false;
    const CCellscribeDoc& doc = app_.Document();
    if (!snapshot_.Fits(doc.FrameCount(), doc.PageWidth(), doc.PageHeight())) {
        // New pages for the copy are made and filled on the worker: on a
        // 512 x 65535 page that is most of a first copy's time, and the
        // window thread then only copies cells.
        writing_ = true;
        worker_ = std::thread(
            [this, frames = doc.FrameCount(), width = doc.PageWidth(), height = doc.PageHeight()] {
                const bool made = snapshot_.Prepare(frames, width, height);
                QMetaObject::invokeMethod(
                    this, [this, made] { Prepared(made); }, Qt::QueuedConnection);
            });
        return true;
    }
    QElapsedTimer spent;
    spent.start();
    bool ok = true;
    lastSnapshotRows_ = snapshot_.Take(app_.Document(), &ok);
    lastSnapshotNs_ = spent.nsecsElapsed();
    schedule_.Copied(clock_.elapsed());
    if (!ok) {
        // The document itself is untouched; the next copy tries again.
        if (app_.MainFrame())
            app_.MainFrame()->statusBar()->showMessage(ui::String(str::RecoveryNoMemory));
        schedule_.Changed(clock_.elapsed());
        Reschedule();
        return false;
    }
    RecoveryHeader header;
    header.originalPath = app_.Document().Path();
    header.savedAt = std::int64_t(std::time(nullptr));
    header.saveKind = app_.Document().SaveKind();
    header.saveKindSettled = app_.Document().SaveKindSettled();
    const AnsiOutputOptions output = app_.Options()->Output();
    const std::string path = folder_.OwnPath();
    writing_ = true;
    // The worker reads only the snapshot, which the window thread leaves
    // alone until WriteDone.
    worker_ = std::thread([this, header, output, path] {
        std::string error;
        const bool written = snapshot_.WriteFile(path, header, output, &error);
        QMetaObject::invokeMethod(
            this, [this, written, error] { WriteDone(written, error); }, Qt::QueuedConnection);
    });
    return true;
}

void CAppRecovery::Prepared(bool made) {
    if (worker_.joinable()) worker_.join();
    writing_ = false;
    if (!made) {
        if (app_.MainFrame())
            app_.MainFrame()->statusBar()->showMessage(ui::String(str::RecoveryNoMemory));
        schedule_.Copied(clock_.elapsed()); // tried: the next try waits an interval
        schedule_.Changed(clock_.elapsed());
        Reschedule();
        return;
    }
    if (removeAfterWrite_ || !app_.Document().IsModified()) {
        removeAfterWrite_ = false;
        RemoveCopy();
        Reschedule();
        return;
    }
    CopyNow();
}

void CAppRecovery::WriteDone(bool ok, const std::string& error) {
    if (worker_.joinable()) worker_.join();
    writing_ = false;
    if (!ok && !reportedFailure_ && app_.MainFrame()) {
        // Once until a copy succeeds again: the status bar, not a box in the middle of typing.
        app_.MainFrame()->statusBar()->showMessage(
            ui::Format(str::RecoveryWriteFailed, FileName(folder_.OwnPath()), Utf8(error)));
    }
    reportedFailure_ = !ok;
    if (removeAfterWrite_ || !app_.Document().IsModified()) {
        removeAfterWrite_ = false;
        RemoveCopy();
    }
    Reschedule();
}

void CAppRecovery::WaitForWrite() {
    // A prepared snapshot goes on to its write: wait for that too.
    while (writing_) {
        if (worker_.joinable()) worker_.join();
        // The queued report comes next; handle it now.
        QCoreApplication::sendPostedEvents(this);
    }
}

void CAppRecovery::RemoveCopy() {
    if (writing_) {
        removeAfterWrite_ = true;
        return;
    }
    folder_.RemoveOwn();
}

void CAppRecovery::Shutdown() {
    timer_.stop();
    if (worker_.joinable()) worker_.join();
    writing_ = false;
    folder_.RemoveOwn();
    if (started_) app_.Document().RemoveObserver(this);
    started_ = false;
}

void CAppRecovery::OnPageSizeChanged() {
    snapshot_.MarkAll();
    Changed();
}

void CAppRecovery::OnFramesReloaded() {
    snapshot_.MarkAll();
    Changed();
}

void CAppRecovery::OnTimingsChanged() {
    Changed(); // timings are copied at every snapshot
}

void CAppRecovery::OnContentChanged() {
    snapshot_.MarkAll();
    Changed();
}

void CAppRecovery::OnCellsChanged(int frame, const CellRect& cells) {
    if (!cells.IsEmpty()) snapshot_.MarkRows(frame, cells.top, cells.bottom);
    Changed();
}

void CAppRecovery::OnDocumentStateChanged() {
    if (app_.Document().IsModified()) {
        Changed();
        return;
    }
    // Saved, or replaced by another document: nothing is left to recover,
    // and the next copy starts from the whole document, which may be new.
    snapshot_.MarkAll();
    timer_.stop();
    schedule_.Clear();
    RemoveCopy();
}
