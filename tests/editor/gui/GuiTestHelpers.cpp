#include "GuiTestHelpers.h"

#include <QRegularExpression>

#include <QCoreApplication>
#include <QFile>

#include "app/CellscribeApp.h"
#include "frame/MainFrame.h"

namespace testing_gui {

QString Editor::IniPath() const {
    return home.filePath(QStringLiteral("Cellscribe.ini"));
}

bool Editor::Start(const QStringList& arguments) {
    Stop();
    app = std::make_unique<CCellscribeApp>();
    if (launcher) app->SetProcessLauncher(launcher);
    QStringList args{QStringLiteral("--home"), home.path()};
    args += arguments;
    if (!app->StartUp(args, programDir.isEmpty() ? home.path() : programDir)) {
        app.reset();
        return false;
    }
    return true;
}

bool Editor::Close() {
    if (!app) return true;
    const bool closed = app->MainFrame() ? app->MainFrame()->close() : true;
    if (closed) Stop();
    return closed;
}

void Editor::Stop() {
    if (!app) return;
    app->ExitInstance();
    app.reset();
}

MessageRecorder::MessageRecorder(QMessageBox::StandardButton answer) : answer_(answer) {
    previous_ = shell::SetMessageHook([this](const shell::MessageRequest& request) {
        requests.push_back(request);
        return answer_;
    });
}
MessageRecorder::~MessageRecorder() {
    shell::SetMessageHook(previous_);
}

FileAnswer::FileAnswer(QString path, QString filter)
    : path_(std::move(path)), filter_(std::move(filter)) {
    previous_ = shell::SetFileHook([this](const shell::FileRequest& request) {
        requests.push_back(request);
        if (request.chosenFilter)
            *request.chosenFilter = filter_.isEmpty() ? request.selectedFilter : filter_;
        return path_;
    });
}
FileAnswer::~FileAnswer() {
    shell::SetFileHook(previous_);
}

DialogAnswer::DialogAnswer(std::function<int(QDialog&)> fill) {
    previous_ = shell::SetDialogHook(std::move(fill));
}
DialogAnswer::~DialogAnswer() {
    shell::SetDialogHook(previous_);
}

QByteArray ReadFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

QByteArray FirstBodyLine(const QByteArray& document) {
    const QByteArray marker("<![CDATA[\r\n");
    const int start = document.indexOf(marker);
    if (start < 0) return {};
    const int from = start + marker.size();
    QByteArray line = document.mid(from, document.indexOf("\r\n", from) - from);
    QString text = QString::fromLatin1(line);
    text.remove(QRegularExpression(QStringLiteral("\x1b+\\[[0-9;]*[A-Za-z]")));
    return text.toLatin1();
}

} // namespace testing_gui
