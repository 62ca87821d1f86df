// The Cellscribe editor.
#include <iostream>
#include <string>
#include <vector>

#include "app/CellscribeApp.h"
#include "app/GuardedApplication.h"
#include "app/StartupArguments.h"
#include "program/GuardedMain.h"

int main(int argc, char* argv[]) {
    // Answered before any QApplication: --help must work without a display.
    const int early = CheckStartupArguments(std::vector<std::string>(argv + 1, argv + argc),
                                            std::cout, std::cerr);
    if (early != kContinueStartup) return program::FinishStandardOutput("Cellscribe", early);

    return program::RunGuarded("Cellscribe", [&] {
        CGuardedApplication qtApp(argc, argv);
        QApplication::setApplicationName(QString::fromLatin1(CCellscribeApp::kAppName));
        QApplication::setOrganizationName(QString::fromLatin1(CCellscribeApp::kAppName));
        // The desktop entry's name: docks and task bars show its icon for the window.
        QGuiApplication::setDesktopFileName(QStringLiteral("cellscribe"));

        CCellscribeApp app;
        // Qt has taken its own options out of argv; what is left stays bytes,
        // so a file name that is not valid UTF-8 opens as it is named.
        const std::vector<std::string> arguments(argv + 1, argv + argc);
        if (!app.StartUp(arguments, QApplication::applicationDirPath())) return 1;
        const int code = qtApp.exec();
        const int exitCode = app.ExitInstance();
        return code != 0 ? code : exitCode;
    });
}
