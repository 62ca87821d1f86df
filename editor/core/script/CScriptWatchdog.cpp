#include "script/CScriptWatchdog.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include <unistd.h>

namespace script {

namespace {
// How often the stop key is looked at while script code runs.
constexpr std::chrono::milliseconds kKeyPoll{40};
// How often the resident size is looked at: a script that doubles a string
// gains a lot between two looks, so they come often (a look costs a read
// of /proc).
constexpr std::chrono::milliseconds kMemoryPoll{5};
} // namespace

std::uint64_t CScriptWatchdog::ResidentBytes() {
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    unsigned long long size = 0, resident = 0;
    const int read = std::fscanf(f, "%llu %llu", &size, &resident);
    std::fclose(f);
    if (read != 2) return 0;
    return static_cast<std::uint64_t>(resident) * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
}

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
        // The key is first looked at a poll after the start, as before: a
        // short run of code is over before then.
        nextKeyLook_ = std::chrono::steady_clock::now() + kKeyPoll;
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

bool CScriptWatchdog::TakeStoppedForMemory() {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::exchange(forMemory_, false);
}

void CScriptWatchdog::SetMemoryCeiling(std::uint64_t bytes) {
    std::lock_guard<std::mutex> lock(mutex_);
    ceiling_ = bytes;
}

// Called under the lock, so Disarm cannot return (and the engine be
// destroyed) while the interrupt is on its way.
void CScriptWatchdog::FireLocked(Reason reason) {
    if (interrupt_) interrupt_();
    fired_ = true;
    byKey_ = reason == Reason::Key;
    forMemory_ = reason == Reason::Memory;
    armed_ = false;
}

void CScriptWatchdog::Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!quit_) {
        if (!armed_) {
            wake_.wait(lock);
            continue;
        }
        const auto now = std::chrono::steady_clock::now();
        auto wakeAt = deadline_;
        if (stopKey_) wakeAt = std::min(wakeAt, std::max(nextKeyLook_, now));
        if (ceiling_) wakeAt = std::min(wakeAt, now + kMemoryPoll);
        wake_.wait_until(lock, wakeAt);
        if (!armed_ || quit_) continue;
        if (std::chrono::steady_clock::now() >= deadline_) {
            FireLocked(Reason::Time);
            continue;
        }
        if (ceiling_ && ResidentBytes() > ceiling_) {
            FireLocked(Reason::Memory);
            continue;
        }
        if (!stopKey_ || std::chrono::steady_clock::now() < nextKeyLook_) continue;
        nextKeyLook_ = std::chrono::steady_clock::now() + kKeyPoll;
        // The key is asked without the lock: it may take a round trip.
        const auto armedUntil = deadline_;
        lock.unlock();
        const bool down = stopKey_();
        lock.lock();
        // Still the same run of script code?
        if (down && armed_ && deadline_ == armedUntil) FireLocked(Reason::Key);
    }
}

} // namespace script
