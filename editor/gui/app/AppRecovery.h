// Recovery copies inside the editor: the document's changes are copied into
// a snapshot on the window thread (only the rows changed since the last
// copy) and written to this run's file in the settings folder's "Recovery"
// on a worker thread. A save, a discarded document and a clean exit remove
// the file; at start-up the copies of runs that crashed or were killed are
// offered (open, keep for later, discard).
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "document/CellscribeDoc.h"
#include "recovery/RecoveryFolder.h"
#include "recovery/RecoverySchedule.h"
#include "recovery/RecoverySnapshot.h"

class CCellscribeApp;

class CAppRecovery : public QObject, public IDocumentObserver {
    Q_OBJECT
  public:
    explicit CAppRecovery(CCellscribeApp& app);
    // Waits for a write under way; the copy stays (no clean exit yet).
    ~CAppRecovery() override;

    // Once the window stands: offers the copies left behind, then watches
    // the document.
    void Start();
    // The clean exit: waits for a write under way and removes this run's copy.
    void Shutdown();

    // Takes the snapshot and starts the write now, whatever the schedule says
    // (tests and benchmarks). False when nothing is to be copied or a write
    // is under way.
    bool CopyNow();
    // Waits until a write under way has finished and been handled.
    void WaitForWrite();
    // Nanoseconds the window thread spent on the last snapshot.
    qint64 LastSnapshotNanoseconds() const { return lastSnapshotNs_; }
    std::size_t LastSnapshotRows() const { return lastSnapshotRows_; }
    const CRecoveryFolder& Folder() const { return folder_; }
    bool Enabled() const;

    // IDocumentObserver
    void OnPageSizeChanged() override;
    void OnFramesReloaded() override;
    void OnTimingsChanged() override;
    void OnDocumentStateChanged() override;
    void OnContentChanged() override;
    void OnCellsChanged(int frame, const CellRect& cells) override;

  private:
    void OfferOrphans();
    void Changed();
    void Reschedule();
    void TimerFired();
    void Prepared(bool made);
    void WriteDone(bool ok, const std::string& error);
    void ApplyOptions();
    void RemoveCopy();

    CCellscribeApp& app_;
    CRecoveryFolder folder_;
    CRecoverySnapshot snapshot_;
    CRecoverySchedule schedule_;
    QElapsedTimer clock_;
    QTimer timer_;
    std::thread worker_;
    bool writing_ = false;
    // The document was saved or discarded while a write went on.
    bool removeAfterWrite_ = false;
    bool started_ = false;
    bool reportedFailure_ = false;
    int optionsHandle_ = -1;
    qint64 lastSnapshotNs_ = 0;
    std::size_t lastSnapshotRows_ = 0;
};
