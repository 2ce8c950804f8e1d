// The duplicate rule and the index that finds a run's duplicates without comparing it
// with every run before it.
#include "exchange/rules/duplicates.h"

#include <cmath>

namespace {

constexpr std::int64_t SAME_START_SECONDS = 10 * 60;
// Beyond this a float's hundredths no longer fit the key's integer (and no run is so long).
constexpr double LARGEST_MILES = 1e15;

std::int64_t Distance(std::int64_t a, std::int64_t b) { return a > b ? a - b : b - a; }

}  // namespace

std::optional<RunKey> KeyOf(int date, float miles, std::int32_t seconds, bool hasStart, std::int64_t start) {
    if (!(std::fabs(miles) < LARGEST_MILES)) return std::nullopt;
    return RunKey{date, seconds, std::llround(static_cast<double>(miles) * 100), hasStart, start};
}

bool SameRun(const RunKey& a, const RunKey& b) {
    if (a.date != b.date || Distance(a.seconds, b.seconds) > 1 || Distance(a.hundredths, b.hundredths) > 1)
        return false;
    return !(a.hasStart && b.hasStart) || Distance(a.start, b.start) <= SAME_START_SECONDS;
}

std::size_t RunIndex::Hash::operator()(const Bucket& b) const {
    std::uint64_t h = static_cast<std::uint32_t>(b.date);
    for (std::int64_t part : {b.seconds, b.hundredths}) {
        h ^= static_cast<std::uint64_t>(part) + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
        h *= 0xBF58476D1CE4E5B9ull;
    }
    return static_cast<std::size_t>(h ^ (h >> 31));
}

void RunIndex::Add(const RunKey& key, std::uint32_t tag) {
    // The bucket's room first, so that a failing allocation leaves the index as it was.
    std::vector<std::uint32_t>& bucket = buckets_[BucketOf(key)];
    bucket.reserve(bucket.size() + 1);
    entries_.push_back({key, tag});
    bucket.push_back(static_cast<std::uint32_t>(entries_.size() - 1));
}

void RunIndex::Truncate(std::size_t count) {
    while (entries_.size() > count) {
        // The last entry is the last of its bucket: entries join their buckets in order.
        const auto bucket = buckets_.find(BucketOf(entries_.back().key));
        bucket->second.pop_back();
        if (bucket->second.empty()) buckets_.erase(bucket);
        entries_.pop_back();
    }
}
