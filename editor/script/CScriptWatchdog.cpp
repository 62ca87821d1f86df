#include "script/CScriptWatchdog.h"

#include <utility>

namespace script {

CScriptWatchdog::CScriptWatchdog(std::chrono::milliseconds limit)
    : limit_(limit), thread_([this] { Run(); }) {}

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

void CScriptWatchdog::Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!quit_) {
        if (!armed_) {
            wake_.wait(lock);
            continue;
        }
        if (wake_.wait_until(lock, deadline_) == std::cv_status::timeout && armed_ &&
            std::chrono::steady_clock::now() >= deadline_) {
            // Called under the lock, so Disarm cannot return (and the engine
            // be destroyed) while the interrupt is on its way.
            if (interrupt_) interrupt_();
            fired_ = true;
            armed_ = false;
        }
    }
}

} // namespace script
