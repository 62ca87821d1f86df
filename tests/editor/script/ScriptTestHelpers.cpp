#include "ScriptTestHelpers.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include "gbk/Gbk.h"
#include "script/jscript/EditorEngines.h"

namespace scripttest {

HostFixture::HostFixture(const std::string& appDirectory, std::chrono::milliseconds runLimit) {
    script::CScriptHost::Config config;
    config.appDirectory = appDirectory;
    config.engines = jscript::MakeEditorEngine;
    config.ui = &ui;
    config.runLimit = runLimit;
    host = std::make_unique<script::CScriptHost>(config);
    host->Window().SetHost(&window);
    host->Window().SetTimers(&timers);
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
