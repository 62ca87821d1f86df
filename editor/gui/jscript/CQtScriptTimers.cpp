#include "jscript/CQtScriptTimers.h"

#include <QTimer>

namespace jscript {

CQtScriptTimers::CQtScriptTimers() = default;
CQtScriptTimers::~CQtScriptTimers() = default;

int CQtScriptTimers::Start(int milliseconds, Tick tick) {
    if (milliseconds < 0 || nextId_ <= 0) return 0;
    const int id = nextId_++;
    auto timer = std::make_unique<QTimer>();
    timer->setInterval(milliseconds);
    QObject::connect(timer.get(), &QTimer::timeout, [tick, id] { tick(id); });
    timer->start();
    timers_[id] = std::move(timer);
    return id;
}

void CQtScriptTimers::Stop(int id) {
    const auto it = timers_.find(id);
    if (it == timers_.end()) return;
    // A handler may clear its own timer while the timer is signalling.
    QTimer* timer = it->second.release();
    timer->stop();
    timer->deleteLater();
    timers_.erase(it);
}

} // namespace jscript
