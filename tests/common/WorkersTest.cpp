#include "AllowedWorkers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

TEST(Workers, TheAllowanceStartsAtOneAndStaysWithinItsBounds) {
    EXPECT_EQ(workers::Allowed(), 1); // the editor's window thread alone
    struct Case {
        int asked, lowest, highest;
    } cases[] = {{1, 1, 1},
                 {3, 3, 3},
                 {99, workers::kMaxWorkers, workers::kMaxWorkers},
                 {0, 1, workers::kMaxWorkers},
                 {-2, 1, workers::kMaxWorkers}};
    for (const Case& c : cases) {
        CAllowedWorkers allowed(c.asked);
        EXPECT_GE(workers::Allowed(), c.lowest) << c.asked;
        EXPECT_LE(workers::Allowed(), c.highest) << c.asked;
    }
    EXPECT_EQ(workers::Allowed(), 1);
}

TEST(Workers, EveryShareRunsOnceAndTheFirstOnTheCallingThread) {
    for (int count : {0, 1, 2, 4, 7}) {
        std::vector<std::atomic<int>> runs(static_cast<std::size_t>(count));
        std::thread::id first;
        std::mutex m;
        std::set<std::thread::id> threads;
        workers::RunShares(count, [&](int k) {
            ++runs[static_cast<std::size_t>(k)];
            std::lock_guard<std::mutex> lock(m);
            threads.insert(std::this_thread::get_id());
            if (k == 0) first = std::this_thread::get_id();
        });
        for (int k = 0; k < count; ++k)
            EXPECT_EQ(runs[static_cast<std::size_t>(k)].load(), 1) << count << " " << k;
        if (count > 0) {
            EXPECT_EQ(first, std::this_thread::get_id());
        }
        EXPECT_EQ(threads.size(), static_cast<std::size_t>(count));
    }
}

TEST(Workers, AThrowOnTheCallingThreadComesOutAfterTheOthersFinished) {
    std::atomic<int> finished{0};
    EXPECT_THROW(workers::RunShares(3,
                                    [&](int k) {
                                        if (k == 0) throw std::runtime_error("share 0");
                                        std::this_thread::yield();
                                        ++finished;
                                    }),
                 std::runtime_error);
    EXPECT_EQ(finished.load(), 2); // joined before the throw was passed on
}

TEST(Workers, SharesCoverTheWholeOnceInOrderFromWholeUnits) {
    struct Case {
        std::size_t total;
        int count;
        std::size_t unit;
    } cases[] = {{0, 3, 1},
                 {10, 1, 1},
                 {10, 3, 1},
                 {7, 4, 1},
                 {3, 4, 1},
                 {100000, 4, 4096},
                 {4096 * 3 + 5, 4, 4096},
                 {(std::size_t(256) << 20) + 1, 4, 4096}};
    for (const Case& c : cases) {
        std::size_t at = 0;
        for (int k = 0; k < c.count; ++k) {
            const workers::Share s = workers::ShareOf(c.total, k, c.count, c.unit);
            EXPECT_EQ(s.from, at) << c.total << " share " << k;
            EXPECT_EQ(s.from % c.unit, 0u) << c.total << " share " << k;
            EXPECT_LE(s.from, s.to) << c.total << " share " << k;
            at = s.to;
        }
        EXPECT_EQ(at, c.total) << c.total;
    }
}
