// What reading may cost an import, across every file, every level of every archive and
// every thread: the bytes it unpacks, and the memory the files being read hold at once.
//
// A small hostile archive can unpack to terabytes without passing any limit of one entry
// (archives of archives of entries just under the limit each), and gzip inside a zip hides
// its size from the zip. So every byte unpacked, from a zip entry or from gzip at any depth,
// counts against one budget that grows with the bytes read from disk: a runner's export
// unpacks to a few times its size, a bomb to a thousand times.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "values/result.h"

// Why a file was not read when the import's budget was spent; the import stops there.
constexpr char UNPACK_BUDGET_SPENT[] = "the import stops here: its sources unpack to far more than they hold";

// Why a reading that may last was left: the import was cancelled (no report shows it).
constexpr char IMPORT_CANCELLED[] = "cancelled";

// Those two failures, of the kinds the import decides on.
inline Failure UnpackBudgetSpent() { return Failure{FailureKind::BudgetSpent, UNPACK_BUDGET_SPENT}; }
inline Failure ImportCancelled() { return Failure{FailureKind::Cancelled, IMPORT_CANCELLED}; }

class WorkBudget {
public:
    // Each byte read from disk allows this many to be unpacked; any import may unpack at least
    // the floor, and none more than the most.
    static constexpr std::uint64_t UNPACK_PER_BYTE = 16;
    static constexpr std::uint64_t UNPACK_FLOOR = std::uint64_t{256} << 20;
    static constexpr std::uint64_t UNPACK_MOST = std::uint64_t{4} << 30;

    // Bytes read from disk (a plain file, an archive's own size).
    void Allow(std::uint64_t bytes);
    // Bytes unpacked: false when they pass the budget, and from then on.
    bool Unpack(std::uint64_t bytes);
    // What a list read as a stream from an archive on disk may unpack besides, for its
    // packed bytes there: the list may pass the import's most, as a runner's export.xml of
    // several gigabytes does, and a bomb still stops at a small share of its claim. No
    // streamed entry, at any depth, unpacks to more than this many times its packed bytes.
    static constexpr std::uint64_t STREAM_PER_PACKED_BYTE = 100;
    void AllowStream(std::uint64_t packedBytes);
    bool Spent() const { return spent_.load(std::memory_order_relaxed); }

private:
    std::atomic<std::uint64_t> allowed_{UNPACK_FLOOR}, unpacked_{0};
    std::atomic<bool> spent_{false};
};

// The costs of reading one file, told as they come: memory about to be held (which may wait
// while other files hold the import's share) and bytes unpacked. Either part may be absent
// (a test, the fuzz targets): then nothing is counted.
struct WorkMeter {
    WorkBudget* budget = nullptr;
    const std::function<void(std::size_t)>* hold = nullptr;
    // Set when the import is cancelled: a reading that may last (a stream) stops at it.
    const std::atomic<bool>* stop = nullptr;

    bool Stopped() const { return stop && stop->load(std::memory_order_relaxed); }

    void Hold(std::size_t bytes) const {
        if (hold && *hold) (*hold)(bytes);
    }
    void Read(std::size_t bytes) const {
        Hold(bytes);
        if (budget) budget->Allow(bytes);
    }
    // False when the import may unpack no more.
    bool Unpacked(std::size_t bytes) const {
        Hold(bytes);
        return !budget || budget->Unpack(bytes);
    }
    // Bytes unpacked and passed on at once, never held: false when the import may unpack no
    // more.
    bool Streamed(std::size_t bytes) const { return !budget || budget->Unpack(bytes); }
};
