// CScriptWatchdog: a thread that interrupts script code which has run
// without returning for longer than a limit, or while the user holds the
// stop key. Script code runs on the window thread, so while it loops nothing
// else there can stop it; this thread can.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace script {

class CScriptWatchdog {
  public:
    using Interrupt = std::function<void()>;
    // Answers whether the stop key is held; asked from the watchdog's
    // thread only, every few tens of milliseconds while script code runs.
    using StopKey = std::function<bool()>;
    explicit CScriptWatchdog(std::chrono::milliseconds limit, StopKey stopKey = nullptr);
    ~CScriptWatchdog();
    CScriptWatchdog(const CScriptWatchdog&) = delete;
    CScriptWatchdog& operator=(const CScriptWatchdog&) = delete;

    // Script code starts: `interrupt` is called from the watchdog's thread
    // if Disarm does not come within the limit.
    void Arm(Interrupt interrupt);
    // Script code returned. Answers whether the watchdog interrupted it.
    bool Disarm();
    // Whether it has interrupted the script code it watches now.
    bool Fired();
    // Whether an interruption since the last call came from the stop key.
    bool TakeStoppedByKey();
    std::chrono::milliseconds Limit() const { return limit_; }

  private:
    void Run();

    void FireLocked(bool byKey);

    const std::chrono::milliseconds limit_;
    const StopKey stopKey_;
    std::mutex mutex_;
    std::condition_variable wake_;
    Interrupt interrupt_;
    std::chrono::steady_clock::time_point deadline_;
    bool armed_ = false;
    bool fired_ = false;
    bool byKey_ = false;
    bool quit_ = false;
    std::thread thread_;
};

} // namespace script
