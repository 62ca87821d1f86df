// The Cellscribe editor.
#include <QApplication>

#include "app/CellscribeApp.h"

int main(int argc, char* argv[]) {
    QApplication qtApp(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(CCellscribeApp::kAppName));
    QApplication::setOrganizationName(QString::fromLatin1(CCellscribeApp::kAppName));

    CCellscribeApp app;
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    if (!app.StartUp(arguments, QApplication::applicationDirPath())) return 1;
    const int code = qtApp.exec();
    const int exitCode = app.ExitInstance();
    return code != 0 ? code : exitCode;
}
