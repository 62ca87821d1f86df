// CScriptWatchdog: a thread that interrupts script code which has run
// without returning for longer than a limit, while the user holds the stop
// key, or once the process's resident memory passes a ceiling. Script code runs on the window thread, so while it loops nothing
// else there can stop it; this thread can.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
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
    // Whether one since the last call came from the memory ceiling.
    bool TakeStoppedForMemory();
    // The resident size (bytes) past which watched script code is stopped;
    // 0 for none. Applies from the next Arm.
    void SetMemoryCeiling(std::uint64_t bytes);
    // The process's resident size in bytes, 0 when it cannot be read.
    static std::uint64_t ResidentBytes();
    std::chrono::milliseconds Limit() const { return limit_; }

  private:
    void Run();

    enum class Reason { Time, Key, Memory };
    void FireLocked(Reason reason);

    const std::chrono::milliseconds limit_;
    const StopKey stopKey_;
    std::mutex mutex_;
    std::condition_variable wake_;
    Interrupt interrupt_;
    std::chrono::steady_clock::time_point deadline_;
    std::chrono::steady_clock::time_point nextKeyLook_;
    bool armed_ = false;
    bool fired_ = false;
    bool byKey_ = false;
    bool forMemory_ = false;
    std::uint64_t ceiling_ = 0;
    bool quit_ = false;
    std::thread thread_;
};

} // namespace script
