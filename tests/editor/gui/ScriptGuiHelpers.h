// What the tests of script dialogs in the running editor share: writing a
// script into the home folder and running it, the page's first row, the
// Script menu, and acting on a box from a timer while it waits.
#pragma once

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <string>

#include "GuiTestHelpers.h"
#include "app/AppScripting.h"
#include "app/CellscribeApp.h"
#include "command/CommandIds.h"
#include "document/CellscribeDoc.h"
#include "frame/MainFrame.h"
#include "gbk/Gbk.h"

namespace testing_gui {

// Writes UTF-8 text as the GBK file a script is read from.
inline void WriteScriptText(const QString& path, const std::string& utf8) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QByteArray::fromStdString(gbk::FromUtf8(utf8)));
}

// Starts the editor with the script as Script/<name> and runs it; false when
// the file or the start-up failed. The script may still be running after.
inline bool StartScript(Editor& editor, const QString& name, const QString& script) {
    if (!QDir(editor.home.path()).mkpath(QStringLiteral("Script"))) return false;
    const QString path = editor.home.filePath(QStringLiteral("Script/") + name);
    WriteScriptText(path, script.toStdString());
    if (!editor.Start()) return false;
    editor.app->MainFrame()->show();
    editor.app->Scripting().Host().RunScriptFile(QFile::encodeName(path).toStdString());
    return true;
}

inline std::string FirstRow(const Editor& editor, int count) {
    return std::string(
        reinterpret_cast<const char*>(editor.app->Document().CurrentPage().TextRow(0)), count);
}

inline QMenu* ScriptMenu(const Editor& editor) {
    return editor.app->MainFrame()->findChild<QMenu*>(QStringLiteral("ScriptMenu"));
}

inline QAction* StopAction(const Editor& editor) {
    return editor.app->MainFrame()->Action(cmd::StopScript);
}

// Runs `act` once `ready` holds, looked at every 20 ms. A script's box waits
// in an event loop of its own, inside whichever call the test made, so the
// test acts on it from timers.
inline void When(std::function<bool()> ready, std::function<void()> act) {
    auto* timer = new QTimer();
    QObject::connect(timer, &QTimer::timeout, [timer, ready = std::move(ready),
                                               act = std::move(act)] {
        if (!ready()) return;
        timer->stop();
        timer->deleteLater();
        act();
    });
    timer->start(20);
}

} // namespace testing_gui
