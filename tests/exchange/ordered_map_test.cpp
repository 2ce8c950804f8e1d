// Work on every core with the results taken in order: the same results with one worker as
// with four, bounded buffering, cancelling, progress, and failures carried to the caller.
#include "exchange/parallel/ordered_map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

constexpr int ITEMS = 200;

// Runs what a test does with a deadline: a map that hangs (an item lost from the window, a
// worker that never wakes) fails the test within seconds rather than at the suite's timeout.
// The hung threads cannot be joined, so the process ends there.
template <typename Body>
void WithDeadline(Body body) {
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    std::thread runner([&] {
        body();
        std::lock_guard lock(mutex);
        done = true;
        ended.notify_all();
    });
    std::unique_lock lock(mutex);
    if (!ended.wait_for(lock, std::chrono::seconds(30), [&] { return done; })) {
        std::fprintf(stderr, "the ordered map did not finish within 30 s: it hangs\n");
        std::_Exit(1);
    }
    lock.unlock();
    runner.join();
}

// Items of very different cost, so that later items often finish before earlier ones.
std::string Costly(int item) {
    const int rounds = (item * 7919) % 97 * 400;
    std::uint64_t hash = static_cast<std::uint64_t>(item);
    for (int i = 0; i < rounds; ++i) hash = hash * 6364136223846793005u + 1442695040888963407u;
    return std::to_string(item) + ":" + std::to_string(hash % 1000);
}

struct Mapped {
    std::vector<std::string> results;
    std::size_t given = 0, mostWaiting = 0;
    bool complete = false;
};

Mapped MapItems(unsigned workers, std::size_t window = 0, int cancelAfter = -1) {
    Mapped run;
    std::atomic<bool> cancel{false};
    std::atomic<std::size_t> taken{0};
    OrderedMapOptions options;
    options.workers = workers;
    options.window = window;
    options.cancel = &cancel;
    const std::thread::id caller = std::this_thread::get_id();
    run.complete = OrderedMap<int>(
        [&](int& item) {
            if (run.given == ITEMS) return false;
            run.mostWaiting = std::max(run.mostWaiting, run.given + 1 - taken);
            item = static_cast<int>(run.given++);
            return true;
        },
        [](int& item) { return Costly(item); },
        [&](std::string&& result) {
            EXPECT_EQ(std::this_thread::get_id(), caller);
            run.results.push_back(std::move(result));
            if (static_cast<int>(++taken) == cancelAfter) cancel = true;
        },
        options);
    return run;
}

TEST(OrderedMap, OneWorkerAndFourGiveTheSameResultsInOrder) {
    Mapped one, four, narrow;
    WithDeadline([&] {
        one = MapItems(1);
        four = MapItems(4);
        narrow = MapItems(4, 3);
    });
    EXPECT_TRUE(one.complete);
    EXPECT_TRUE(four.complete);
    ASSERT_EQ(four.results.size(), std::size_t{ITEMS});
    EXPECT_EQ(four.results, one.results);
    for (int i = 0; i < ITEMS; ++i)
        EXPECT_EQ(four.results[i].substr(0, four.results[i].find(':')), std::to_string(i));
    // Never more items out than the window, four per worker by default or as asked (one
    // more as this test counts: the result being taken is still counted as out).
    EXPECT_LE(four.mostWaiting, 16u + 1);
    EXPECT_EQ(narrow.results, one.results);
    EXPECT_LE(narrow.mostWaiting, 3u + 1);
}

TEST(OrderedMap, CancellingStopsTheWorkersAndTakesNothingMore) {
    const Mapped run = MapItems(4, 8, 10);
    EXPECT_FALSE(run.complete);
    EXPECT_EQ(run.results.size(), 10u);
    // Only the items already out when the flag was set: at most the window past the taken.
    EXPECT_LE(run.given, 10u + 8u);
}

// Once the flag is set, each worker ends the item it holds and takes no other, however wide
// the window: the items after the first wait until the flag is set.
TEST(OrderedMap, WorkersTakeNoItemAfterCancel) {
    WithDeadline([] {
        std::atomic<bool> cancel{false};
        std::mutex mutex;
        std::condition_variable flagSet;
        std::atomic<int> given{0};
        OrderedMapOptions options;
        options.workers = 2;
        options.window = 1000;
        options.cancel = &cancel;
        OrderedMap<int>([&](int& item) { return (item = given++) < ITEMS; },
                        [&](int& item) {
                            std::unique_lock lock(mutex);
                            if (item > 0) flagSet.wait(lock, [&] { return cancel.load(); });
                            return item;
                        },
                        [&](int&&) {
                            std::lock_guard lock(mutex);
                            cancel = true;
                            flagSet.notify_all();
                        },
                        options);
        // The first item, and one more held by each worker at most.
        EXPECT_LE(given.load(), 1 + 2);
    });
}

// Work that holds memory waits while others hold the budget, but the item taken next never
// waits, so that the map cannot stall; what each held is given back when it is taken.
TEST(OrderedMap, MemoryHeldStaysWithinTheBudgetBeyondOneItem) {
    WithDeadline([] {
        std::mutex mutex;
        std::size_t held = 0, most = 0;
        OrderedMapOptions options;
        options.workers = 4;
        options.memory = 100;
        int next = 0;
        std::vector<int> taken;
        EXPECT_TRUE(OrderedMap<int>([&](int& item) { return (item = next++) < ITEMS; },
                                    [&](int& item, const OrderedMapHold& hold) {
                                        hold(60);
                                        std::lock_guard lock(mutex);
                                        held += 60;
                                        most = std::max(most, held);
                                        return item;
                                    },
                                    [&](int&& item) {
                                        std::lock_guard lock(mutex);
                                        held -= 60;
                                        taken.push_back(item);
                                    },
                                    options));
        EXPECT_EQ(taken.size(), std::size_t{ITEMS});
        // The budget, the item taken next, and (as this test counts) the one being taken,
        // which the map has given back already.
        EXPECT_LE(most, 100u + 60u + 60u);
    });
}

TEST(OrderedMap, ProgressCountsEachResultOnTheCallingThread) {
    const std::thread::id caller = std::this_thread::get_id();
    std::vector<std::size_t> done;
    std::size_t lastGiven = 0;
    OrderedMapOptions options;
    options.workers = 3;
    options.progress = [&](std::size_t taken, std::size_t given) {
        EXPECT_EQ(std::this_thread::get_id(), caller);
        EXPECT_LE(taken, given);
        if (done.empty() || taken != done.back()) done.push_back(taken);
        lastGiven = given;
    };
    int next = 0;
    EXPECT_TRUE(OrderedMap<int>([&](int& item) { return (item = next++) < 50; },
                                [](int& item) { return item; }, [](int&&) {}, options));
    ASSERT_EQ(done.size(), 50u);
    for (std::size_t i = 0; i < done.size(); ++i) EXPECT_EQ(done[i], i + 1);
    EXPECT_EQ(lastGiven, 50u);
}

TEST(OrderedMap, AFailingItemStopsTheWorkAndReachesTheCaller) {
    std::vector<int> taken;
    int next = 0;
    OrderedMapOptions options;
    options.workers = 4;
    EXPECT_THROW(OrderedMap<int>([&](int& item) { return (item = next++) < ITEMS; },
                                 [](int& item) {
                                     if (item == 50) throw std::runtime_error("no memory");
                                     return item;
                                 },
                                 [&](int&& item) { taken.push_back(item); }, options),
                 std::runtime_error);
    // What was taken before the failure came in order; nothing after the failing item.
    ASSERT_LE(taken.size(), 50u);
    for (std::size_t i = 0; i < taken.size(); ++i) EXPECT_EQ(taken[i], static_cast<int>(i));
}

TEST(OrderedMap, NoItemsAtAll) {
    bool tookOne = false;
    EXPECT_TRUE(OrderedMap<int>([](int&) { return false; }, [](int& item) { return item; },
                                [&](int&&) { tookOne = true; }, {}));
    EXPECT_FALSE(tookOne);
}

}  // namespace
