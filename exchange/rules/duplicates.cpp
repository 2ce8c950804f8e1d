// The duplicate rule and the index that finds a run's duplicates without comparing it
// with every run before it.
#include "exchange/rules/duplicates.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// Ten minutes, the widest gap between two starts of one run; SameRun and Contains both use it.
constexpr std::int64_t SAME_START_SECONDS = 10 * 60;
// Beyond this a float's hundredths no longer fit the key's integer (and no run is so long).
constexpr double LARGEST_MILES = 1e15;

std::int64_t Distance(std::int64_t a, std::int64_t b) { return a > b ? a - b : b - a; }

}  // namespace

std::optional<RunKey> KeyOf(int date, float miles, std::int32_t seconds, bool hasStart, std::int64_t start) {
    // NaN and infinity fail this comparison too, so they get no key.
    if (!(std::fabs(miles) < LARGEST_MILES)) return std::nullopt;
    // Rounding to whole hundredths, e.g. 5.006 miles gives 501 and 5.004 gives 500.
    return RunKey{date, seconds, std::llround(static_cast<double>(miles) * 100), hasStart, start};
}

bool SameRun(const RunKey& a, const RunKey& b) {
    // The date must match exactly; 1800 and 1801 seconds agree, 1800 and 1802 do not.
    if (a.date != b.date || Distance(a.seconds, b.seconds) > 1 || Distance(a.hundredths, b.hundredths) > 1)
        return false;
    // If either run lacks a start, the first rule alone decides.
    return !(a.hasStart && b.hasStart) || Distance(a.start, b.start) <= SAME_START_SECONDS;
}

std::size_t RunIndex::Hash::operator()(const Place& p) const {
    std::uint64_t h = static_cast<std::uint32_t>(p.date);
    for (std::int64_t part : {p.seconds, p.hundredths}) {
        // Mixes seconds, then hundredths, into the date, with a multiply after each step to spread
        // the bits.
        h ^= static_cast<std::uint64_t>(part) + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
        h *= 0xBF58476D1CE4E5B9ull;
    }
    return static_cast<std::size_t>(h ^ (h >> 31));
}

void RunIndex::Tags::Add(std::uint32_t t) {
    // A repeat of the first tag or any third tag is dropped: two different tags already answer
    // every AnyBut.
    if (count == 2 || (count == 1 && tag[0] == t)) return;
    tag[count++] = t;
}

bool RunIndex::Tags::AnyBut(std::optional<std::uint32_t> except) const {
    for (int i = 0; i < count; ++i)
        if (!except || tag[i] != *except) return true;
    return false;
}

void RunIndex::Add(const RunKey& key, std::uint32_t tag) {
    // operator[] creates the bucket on its first use.
    Bucket& bucket = buckets_[{key.date, key.seconds, key.hundredths}];
    if (key.hasStart)
        bucket.started.emplace(key.start, tag);
    else
        bucket.plain.Add(tag);
    // A key without a start can match runs with a start, so every tag is kept here as well.
    bucket.all.Add(tag);
    ++size_;
}

bool RunIndex::Contains(const RunKey& key, std::optional<std::uint32_t> except) const {
    // SameRun allows one second and one hundredth either way, hence the nine buckets; the date
    // stays fixed.
    for (int ds = -1; ds <= 1; ++ds) {
        for (int dh = -1; dh <= 1; ++dh) {
            const auto found = buckets_.find({key.date, key.seconds + ds, key.hundredths + dh});
            if (found == buckets_.end()) continue;
            const Bucket& bucket = found->second;
            if (bucket.plain.AnyBut(except)) return true;
            if (!key.hasStart) {
                if (bucket.all.AnyBut(except)) return true;
                continue;
            }
            // The ten minutes around the key's start, without passing the ends of the range.
            constexpr std::int64_t least = std::numeric_limits<std::int64_t>::min();
            constexpr std::int64_t most = std::numeric_limits<std::int64_t>::max();
            // Clamped so that subtracting the margin cannot overflow near the ends of int64.
            const std::int64_t from =
                key.start > least + SAME_START_SECONDS ? key.start - SAME_START_SECONDS : least;
            const std::int64_t to =
                key.start < most - SAME_START_SECONDS ? key.start + SAME_START_SECONDS : most;
            // Inclusive at both ends, as SameRun's <= is.
            for (auto run = bucket.started.lower_bound(from); run != bucket.started.end() && run->first <= to;
                 ++run)
                if (!except || run->second != *except) return true;
        }
    }
    return false;
}
