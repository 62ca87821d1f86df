// Shared pieces of the editor's Qt tests: a temporary home folder, the editor
// started in it, and hooks that answer message boxes, file and modal dialogs.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QStringList>
#include <QTemporaryDir>

#include "app/CellscribeApp.h"
#include "shell/ShellHooks.h"

class CCellscribeApp;

namespace testing_gui {

// The editor started with --home in a fresh temporary folder.
struct Editor {
    QTemporaryDir home;
    // The program's folder (shipped files); the home folder when empty, so a
    // test sees only the files it puts there.
    QString programDir;
    // How further files of the command line would start editors; none: the real way.
    CCellscribeApp::ProcessLauncher launcher;
    std::unique_ptr<CCellscribeApp> app;
    QString IniPath() const;
    // Starts (again) in the same home; false when start-up refused.
    bool Start(const QStringList& arguments = {});
    // Closes the frame as the user would, then ends the application object.
    // Answers whether the window closed.
    bool Close();
    void Stop();
};

// Answers every message box with `answer` and records what was asked.
class MessageRecorder {
  public:
    explicit MessageRecorder(QMessageBox::StandardButton answer = QMessageBox::Ok);
    ~MessageRecorder();
    void SetAnswer(QMessageBox::StandardButton answer) { answer_ = answer; }
    std::vector<shell::MessageRequest> requests;

  private:
    QMessageBox::StandardButton answer_;
    shell::MessageHook previous_;
};

// Answers file dialogs with a fixed path (empty: cancelled) and, when given,
// a filter entry the user picked; without one the entry shown first stays.
class FileAnswer {
  public:
    explicit FileAnswer(QString path, QString filter = QString());
    ~FileAnswer();
    std::vector<shell::FileRequest> requests;

  private:
    QString path_;
    QString filter_;
    shell::FileHook previous_;
};

// Runs `fill` on every modal dialog instead of showing it; its result is the answer.
class DialogAnswer {
  public:
    explicit DialogAnswer(std::function<int(QDialog&)> fill);
    ~DialogAnswer();

  private:
    shell::DialogHook previous_;
};

QByteArray ReadFile(const QString& path);

// The first line of a document file's first frame, escape sequences removed.
QByteArray FirstBodyLine(const QByteArray& document);

} // namespace testing_gui
