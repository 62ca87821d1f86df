// The window half of Slimcode, loaded by the program only when a window is
// wanted, so batch runs never map Qt or the web engine.
#include "COptimiserDlg.h"
#include "WebEngineSetup.h"
#include "WindowEntry.h"

#include <QApplication>

extern "C" __attribute__((visibility("default"))) int SlimcodeWindowMain(int argc, char** argv) {
    slim::PrepareWebEngine();
    QApplication app(argc, argv);
    QApplication::setApplicationName("Slimcode");
    slim::COptimiserDlg window;
    QStringList rest = app.arguments().mid(1);
    if (rest.removeAll("--plain-start") > 0) window.SetTerminalStart(slim::TerminalStart::Plain);
    window.show();
    // A file named on the command line is opened as if chosen with Open.
    if (!rest.isEmpty()) window.LoadFile(rest.first());
    return app.exec();
}
