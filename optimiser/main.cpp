// Slimcode: the window, or with --optimise / --html a batch run that needs no display.
#include "COptimiserDlg.h"
#include "OptimiserCli.h"
#include "WebEngineSetup.h"
#include "program/GuardedMain.h"

#include <QApplication>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // Decided before any QApplication: batch runs must work without a display.
    if (slim::IsCliInvocation(args)) {
        std::ios::sync_with_stdio(false);
        const int status = program::RunGuarded(
            "Slimcode", [&] { return slim::RunCli(args, std::cin, std::cout, std::cerr); });
        return program::FinishStandardOutput("Slimcode", status);
    }
    return program::RunGuarded("Slimcode", [&] {
        slim::PrepareWebEngine();
        QApplication app(argc, argv);
        QApplication::setApplicationName("Slimcode");
        slim::COptimiserDlg window;
        window.show();
        // A file named on the command line is opened as if chosen with Open.
        const QStringList rest = app.arguments().mid(1);
        if (!rest.isEmpty()) window.LoadFile(rest.first());
        return app.exec();
    });
}
