#include "workers/Workers.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace workers {
namespace {
std::atomic<int> gAllowed{1};
}

int Allowed() {
    return gAllowed.load(std::memory_order_relaxed);
}

void Allow(int n) {
    if (n <= 0) n = static_cast<int>(std::thread::hardware_concurrency());
    gAllowed.store(std::clamp(n, 1, kMaxWorkers), std::memory_order_relaxed);
}

void RunShares(int count, const std::function<void(int)>& job) {
    std::vector<std::thread> threads;
    std::vector<int> left;
    for (int k = 1; k < count; ++k) {
        try {
            threads.emplace_back(job, k);
        } catch (...) {
            left.push_back(k);
        }
    }
    auto joinAll = [&] {
        for (std::thread& t : threads)
            t.join();
    };
    try {
        if (count > 0) job(0);
        for (int k : left)
            job(k);
    } catch (...) {
        joinAll();
        throw;
    }
    joinAll();
}

Share ShareOf(std::size_t total, int k, int count, std::size_t unit) {
    const std::size_t n = static_cast<std::size_t>(count), i = static_cast<std::size_t>(k);
    auto start = [&](std::size_t j) { return j >= n ? total : total * j / n / unit * unit; };
    return {start(i), start(i + 1)};
}

} // namespace workers
