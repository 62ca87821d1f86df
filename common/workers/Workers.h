// How many threads one long call may share its work out to. The editor does
// all its work on the window thread, so the allowance starts at one and its
// reads and writes stay there. The batch programs have no window and wait
// for every call anyway: they raise the allowance at start-up, and a large
// file is then read, parsed and written by a few threads that are all joined
// before the call returns.
#pragma once

#include <cstddef>
#include <functional>

namespace workers {

constexpr int kMaxWorkers = 4;

// 1 unless Allow raised it.
int Allowed();
// At most `n` threads (clamped to 1..kMaxWorkers); 0 takes what the machine
// offers, up to kMaxWorkers. Called once, before any work starts.
void Allow(int n);

// Runs job(0) .. job(count - 1): job(0) on the calling thread, the others on
// threads of their own, all joined before it returns. A thread that cannot be
// started leaves its job to the calling thread. Jobs run on other threads
// must not throw; one thrown on the calling thread is passed on after the
// others are joined.
void RunShares(int count, const std::function<void(int)>& job);

// Share k of `count` over [0, total): shares begin on whole `unit`s and the
// last ends at `total`, so together they cover it once, in order.
struct Share {
    std::size_t from, to;
};
Share ShareOf(std::size_t total, int k, int count, std::size_t unit = 1);

} // namespace workers
