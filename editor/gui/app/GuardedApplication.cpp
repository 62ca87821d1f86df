#include "app/GuardedApplication.h"

#include "shell/ShellHooks.h"

#include <cstdio>
#include <exception>
#include <new>

CGuardedApplication::CGuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool CGuardedApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::bad_alloc&) {
        Report(QStringLiteral("内存不足，操作未完成。"));
    } catch (const std::exception& e) {
        Report(QStringLiteral("操作未完成：%1").arg(QString::fromLocal8Bit(e.what())));
    } catch (...) {
        Report(QStringLiteral("操作未完成。"));
    }
    return false;
}

void CGuardedApplication::Report(const QString& what) {
    std::fprintf(stderr, "Cellscribe: %s\n", what.toLocal8Bit().constData());
    // The message box runs its own events; a second failure inside it is
    // only written to standard error.
    if (reporting_) return;
    reporting_ = true;
    shell::ShowErrorMessage(what);
    reporting_ = false;
}
