// The editor's own recovery copy of a 512 x 65535 page, timed where the
// window thread spends it (CAppRecovery's snapshot): the first copy of a
// run, a copy after typing, and the first copy after a save. The worker's
// write is timed beside it. Needs QT_QPA_PLATFORM=offscreen without a display.
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

#include "app/AppRecovery.h"
#include "app/CellscribeApp.h"
#include "session/EditSession.h"

namespace {

void Report(const char* what, CAppRecovery& recovery, qint64 writeMs) {
    std::printf("%-34s window thread %9.3f ms (%zu rows copied), worker write %lld ms\n", what,
                double(recovery.LastSnapshotNanoseconds()) / 1e6, recovery.LastSnapshotRows(),
                static_cast<long long>(writeMs));
}

qint64 CopyAndWait(CAppRecovery& recovery) {
    QElapsedTimer t;
    t.start();
    if (!recovery.CopyNow()) return -1;
    recovery.WaitForWrite();
    return t.elapsed();
}

} // namespace

int main(int argc, char** argv) {
    QApplication qt(argc, argv);
    QTemporaryDir home;
    CCellscribeApp app;
    if (!app.StartUp({QStringLiteral("--home"), home.path()},
                     QCoreApplication::applicationDirPath()))
        return 1;
    CAppRecovery& recovery = *app.Recovery();
    if (!app.Document().ResizeAll(512, 65535)) return 1;
    CEditSession& session = app.Session();
    session.TypeBytes("first");
    Report("first copy of the run", recovery, CopyAndWait(recovery));
    for (int i = 0; i < 3; ++i) {
        session.MoveCaretTo(10 * i, 30000 + i);
        session.TypeBytes("typed");
        Report("after typing", recovery, CopyAndWait(recovery));
    }
    std::string error;
    if (!app.Document().Save((home.path() + QStringLiteral("/big.ced")).toStdString(),
                             app.Options()->Output(), &error))
        return 1;
    session.TypeBytes("after save");
    Report("first copy after a save", recovery, CopyAndWait(recovery));
    session.TypeBytes("x");
    Report("after typing again", recovery, CopyAndWait(recovery));
    app.ExitInstance();
    return 0;
}
