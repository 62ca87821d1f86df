#include "script/CScriptWatchdog.h"

#include <algorithm>
#include <utility>

namespace script {

namespace {
// How often the stop key is looked at while script code runs.
constexpr std::chrono::milliseconds kKeyPoll{40};
} // namespace

CScriptWatchdog::CScriptWatchdog(std::chrono::milliseconds limit, StopKey stopKey)
    : limit_(limit), stopKey_(std::move(stopKey)), thread_([this] { Run(); }) {}

CScriptWatchdog::~CScriptWatchdog() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        quit_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void CScriptWatchdog::Arm(Interrupt interrupt) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        interrupt_ = std::move(interrupt);
        deadline_ = std::chrono::steady_clock::now() + limit_;
        armed_ = true;
        fired_ = false;
    }
    wake_.notify_all();
}

bool CScriptWatchdog::Disarm() {
    std::lock_guard<std::mutex> lock(mutex_);
    armed_ = false;
    interrupt_ = nullptr;
    return std::exchange(fired_, false);
}

bool CScriptWatchdog::Fired() {
    std::lock_guard<std::mutex> lock(mutex_);
    return fired_;
}

bool CScriptWatchdog::TakeStoppedByKey() {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::exchange(byKey_, false);
}

// Called under the lock, so Disarm cannot return (and the engine be
// destroyed) while the interrupt is on its way.
void CScriptWatchdog::FireLocked(bool byKey) {
    if (interrupt_) interrupt_();
    fired_ = true;
    byKey_ = byKey;
    armed_ = false;
}

void CScriptWatchdog::Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!quit_) {
        if (!armed_) {
            wake_.wait(lock);
            continue;
        }
        auto wakeAt = deadline_;
        if (stopKey_) wakeAt = std::min(wakeAt, std::chrono::steady_clock::now() + kKeyPoll);
        wake_.wait_until(lock, wakeAt);
        if (!armed_ || quit_) continue;
        if (std::chrono::steady_clock::now() >= deadline_) {
            FireLocked(false);
            continue;
        }
        if (!stopKey_) continue;
        // The key is asked without the lock: it may take a round trip.
        const auto armedUntil = deadline_;
        lock.unlock();
        const bool down = stopKey_();
        lock.lock();
        // Still the same run of script code?
        if (down && armed_ && deadline_ == armedUntil) FireLocked(true);
    }
}

} // namespace script
