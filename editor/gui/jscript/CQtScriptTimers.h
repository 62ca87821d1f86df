// CQtScriptTimers: the Window object's timers as QTimers of the GUI thread.
#pragma once

#include <map>
#include <memory>

#include "script/IScriptTimers.h"

class QTimer;

namespace jscript {

class CQtScriptTimers : public script::IScriptTimers {
  public:
    CQtScriptTimers();
    ~CQtScriptTimers() override;
    int Start(int milliseconds, Tick tick) override;
    void Stop(int id) override;
    std::size_t Count() const { return timers_.size(); }

  private:
    std::map<int, std::unique_ptr<QTimer>> timers_;
    int nextId_ = 1;
};

} // namespace jscript
