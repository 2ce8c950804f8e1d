// Work on a stream of items on every core, with the results taken in the stream's order.
//
// Workers take the items one at a time from next() (under a lock, so next need not be safe
// on several threads) and run work(item) at the same time; the calling thread takes the
// results with take(), strictly in the order next gave the items. So what the caller builds
// from the results is the same with one worker as with many.
//
// Memory stays bounded: a worker waits before taking another item while `window` items are
// given out and not yet taken, and, when the work asks for a share of the options' `memory`
// (work(item, hold) with hold(bytes) as it comes to hold them), it waits while the other
// workers hold it all. The item taken next never waits for memory, so the map always moves
// on: at worst the one item beyond the budget is in memory at once. What an item held counts
// until its result is taken. Cancelling (the flag set by anyone, take or progress
// included) lets each worker finish the item it holds and take no other; no result is
// taken after the flag is seen.
//
// Waking a sleeping thread costs the system more than a small item's work: the calling
// thread is woken when a run of results is ready to be taken (or a worker is about to wait,
// or the items have ended), not for each one, and it takes the whole run before it sleeps
// again; no thread is woken while it must still wait for the lock.
#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

struct OrderedMapOptions {
    // How many threads run work; 0 means one per core.
    unsigned workers = 0;
    // How many items may be given out and not yet taken; 0 means four per worker.
    std::size_t window = 0;
    const std::atomic<bool>* cancel = nullptr;
    // The bytes that the items being worked on may hold in all (see above); 0: no bound.
    std::size_t memory = 0;
    // Called on the calling thread after each result taken, and every tenth of a second
    // while it waits for the next one, with the results taken and the items given out so
    // far, so that a window can show progress and notice its Cancel button.
    std::function<void(std::size_t done, std::size_t given)> progress;
};

// The number of workers options.workers asks for.
inline unsigned OrderedMapWorkers(unsigned requested) {
    if (requested > 0) return requested;
    return std::max(1u, std::thread::hardware_concurrency());
}

// What work may call to say that it is about to hold so many bytes more; it returns when
// they fit the options' memory, or at once for the item taken next. All that an item held is
// given back when its result is taken.
using OrderedMapHold = std::function<void(std::size_t bytes)>;

// next(Item&) -> bool: the next item, false when there are none; work(Item&) -> Result or
// work(Item&, const OrderedMapHold&) -> Result; take(Result&&). Returns true when every item was taken, false
// when cancelled. An exception thrown by next, work or take stops the workers and is thrown again here.
template <class Item, class Next, class Work, class Take>
bool OrderedMap(Next&& next, Work&& work, Take&& take, const OrderedMapOptions& options = {}) {
    constexpr bool holds = std::is_invocable_v<Work&, Item&, const OrderedMapHold&>;
    using Result = typename std::conditional_t<holds, std::invoke_result<Work&, Item&, const OrderedMapHold&>,
                                               std::invoke_result<Work&, Item&>>::type;
    const unsigned workers = OrderedMapWorkers(options.workers);
    const std::size_t window = options.window > 0 ? options.window : 4 * std::size_t{workers};

    std::mutex mutex;
    std::condition_variable resultReady, roomFree;
    // The result of item number n waits in slot n % window until it is taken.
    std::vector<std::optional<Result>> slots(window);
    std::vector<std::size_t> slotHeld(window);
    std::size_t given = 0, taken = 0;
    std::size_t held = 0;  // bytes the items being worked on hold, in all
    bool ended = false, stopped = false;
    std::exception_ptr failure;
    // How many results in a row, from the next one to take, wake the calling thread: as
    // many as fit the window while each worker still has a slot for the item it holds.
    const std::size_t wakeAt = window > workers ? window - workers : 1;
    const auto cancelled = [&] { return options.cancel && options.cancel->load(std::memory_order_relaxed); };
    // Called with the lock held: whether the calling thread has results to take that no
    // worker adds to before it waits.
    const auto resultsWaiting = [&] { return given > taken && slots[taken % window].has_value(); };
    // Workers waiting for room or memory, which only the calling thread's taking gives.
    std::size_t waiting = 0;
    // Called with the lock held: whether the run of results ready to take is long enough to
    // wake the calling thread for, is all there will be, or holds up a waiting worker.
    const auto runReady = [&] {
        std::size_t run = 0;
        while (run < given - taken && slots[(taken + run) % window]) ++run;
        return run >= wakeAt || (run > 0 && (waiting > 0 || (ended && run == given - taken)));
    };
    // Called with the lock held.
    const auto stop = [&](std::exception_ptr error) {
        if (error && !failure) failure = error;
        stopped = true;
        resultReady.notify_all();
        roomFree.notify_all();
    };

    const auto worker = [&] {
        for (;;) {
            Item item{};
            std::size_t number = 0;
            {
                std::unique_lock lock(mutex);
                if (!(stopped || ended || given - taken < window)) {
                    // A full window waits for the calling thread, which must not sleep
                    // on the results it could take.
                    if (resultsWaiting()) resultReady.notify_all();
                    ++waiting;
                    roomFree.wait(lock, [&] { return stopped || ended || given - taken < window; });
                    --waiting;
                }
                if (stopped || ended) return;
                if (cancelled()) return stop(nullptr);
                try {
                    if (!next(item)) {
                        ended = true;
                        resultReady.notify_all();
                        roomFree.notify_all();
                        return;
                    }
                } catch (...) {
                    return stop(std::current_exception());
                }
                number = given++;
            }
            std::optional<Result> result;
            std::size_t mine = 0;
            try {
                if constexpr (holds) {
                    const OrderedMapHold hold = [&](std::size_t bytes) {
                        std::unique_lock lock(mutex);
                        const auto fits = [&] {
                            return stopped || number == taken || options.memory == 0 ||
                                   (held <= options.memory && bytes <= options.memory - held);
                        };
                        if (!fits()) {
                            // What the results not yet taken hold is given back only when
                            // the calling thread takes them.
                            if (resultsWaiting()) resultReady.notify_all();
                            ++waiting;
                            roomFree.wait(lock, fits);
                            --waiting;
                        }
                        held += bytes;
                        mine += bytes;
                    };
                    result.emplace(work(item, hold));
                } else {
                    result.emplace(work(item));
                }
            } catch (...) {
                std::lock_guard lock(mutex);
                held -= mine;
                roomFree.notify_all();
                return stop(std::current_exception());
            }
            bool wake = false;
            {
                std::lock_guard lock(mutex);
                // What the item held stays counted until its result is taken: the result may
                // hold it still.
                slotHeld[number % window] = mine;
                slots[number % window] = std::move(result);
                wake = runReady();
            }
            if (wake) resultReady.notify_all();
        }
    };

    std::vector<std::thread> threads;
    // Whatever way this function is left, the workers are stopped and joined first.
    struct Joiner {
        std::vector<std::thread>& threads;
        std::function<void()> stopAll;
        ~Joiner() {
            stopAll();
            for (std::thread& thread : threads)
                if (thread.joinable()) thread.join();
        }
    } joiner{threads, [&] {
                 std::lock_guard lock(mutex);
                 stop(nullptr);
             }};
    for (unsigned i = 0; i < workers; ++i) threads.emplace_back(worker);

    const auto report = [&](std::size_t done, std::size_t out) {
        if (options.progress) options.progress(done, out);
    };
    for (;;) {
        std::optional<Result> result;
        std::size_t done = 0, out = 0;
        {
            std::unique_lock lock(mutex);
            for (;;) {
                if (cancelled()) stop(nullptr);
                if (stopped || slots[taken % window] || (ended && taken == given)) break;
                if (resultReady.wait_for(lock, std::chrono::milliseconds(100)) == std::cv_status::timeout) {
                    done = taken;
                    out = given;
                    lock.unlock();
                    report(done, out);
                    lock.lock();
                }
            }
            if (failure) std::rethrow_exception(failure);
            if (stopped) return false;
            if (!slots[taken % window]) return true;  // every item was taken
            result = std::move(slots[taken % window]);
            slots[taken % window].reset();
            held -= slotHeld[taken % window];
            slotHeld[taken % window] = 0;
            done = ++taken;
            out = given;
        }
        roomFree.notify_all();
        take(std::move(*result));
        report(done, out);
    }
}
