#include "ScriptTestHelpers.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <QTimer>

#include "gbk/Gbk.h"
#include "jscript/EditorEngines.h"

namespace scripttest {

FakeEditor::FakeEditor(int width, int height) {
    DocumentOptions options;
    options.pageWidth = width;
    options.pageHeight = height;
    document.NewDocument(options);
}

script::EngineFactory JScriptOnly(std::vector<int>* kinds) {
    return [kinds](int kind) -> std::unique_ptr<script::IScriptEngine> {
        if (kinds) kinds->push_back(kind);
        return kind == script::kJScript ? jscript::MakeEditorEngine(kind) : nullptr;
    };
}

HostFixture::HostFixture(const std::string& appDirectory, std::chrono::milliseconds runLimit,
                         script::EngineFactory engines, script::CScriptWatchdog::StopKey stopKey) {
    script::CScriptHost::Config config;
    config.appDirectory = appDirectory;
    config.engines = std::move(engines);
    config.ui = &ui;
    config.runLimit = runLimit;
    config.stopKey = std::move(stopKey);
    host = std::make_unique<script::CScriptHost>(config);
    host->Window().SetSession(&editor.session);
    host->Window().SetTimers(&timers);
}

void RecordingUi::Later(std::function<void()> task) {
    QTimer::singleShot(0, std::move(task));
}

bool HostFixture::Js(const std::string& text) {
    return host->RunScript(gbk::FromUtf8(text), script::kJScript);
}

bool WaitFor(const std::function<bool()>& done, int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    while (!done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    return done();
}

void Pump(int ms) {
    WaitFor([] { return false; }, ms);
}

} // namespace scripttest
