// The import's budget of unpacked bytes, shared by its threads without a lock.
#include "exchange/readers/work_budget.h"

#include <algorithm>
#include <limits>

// Each byte read from disk allows 16 more unpacked: a 10 MiB file adds 160 MiB, and the total
// never passes UNPACK_MOST.
void WorkBudget::Allow(std::uint64_t bytes) {
    // Caps before multiplying, so a huge count cannot overflow.
    const std::uint64_t more = bytes > UNPACK_MOST / UNPACK_PER_BYTE ? UNPACK_MOST : bytes * UNPACK_PER_BYTE;
    std::uint64_t now = allowed_.load(std::memory_order_relaxed);
    // A failed compare_exchange_weak reloads now, so concurrent calls retry rather than lose each
    // other's bytes.
    while (now < UNPACK_MOST &&
           !allowed_.compare_exchange_weak(now, std::min(UNPACK_MOST, now + std::min(more, UNPACK_MOST)),
                                           std::memory_order_relaxed)) {
    }
}

bool WorkBudget::Unpack(std::uint64_t bytes) {
    if (Spent()) return false;
    const std::uint64_t total = unpacked_.fetch_add(bytes, std::memory_order_relaxed) + bytes;
    if (total <= allowed_.load(std::memory_order_relaxed)) return true;
    // Once set, spent_ is never cleared, so every later call fails at the check above.
    spent_.store(true, std::memory_order_relaxed);
    return false;
}

void WorkBudget::AllowStream(std::uint64_t packedBytes) {
    // Half of the maximum, so now + more, each at most this, cannot overflow.
    const std::uint64_t most = std::numeric_limits<std::uint64_t>::max() / 2;
    const std::uint64_t more =
        packedBytes > most / STREAM_PER_PACKED_BYTE ? most : packedBytes * STREAM_PER_PACKED_BYTE;
    std::uint64_t now = allowed_.load(std::memory_order_relaxed);
    while (!allowed_.compare_exchange_weak(now, std::min(most, now + std::min(more, most)),
                                           std::memory_order_relaxed)) {
    }
}
