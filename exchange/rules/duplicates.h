// The duplicate rule of an import: a run read twice, or one the table already has.
//
// Two runs are the same run when they are of one day, their times lie within a second of
// each other and their distances within a hundredth of a mile, each distance rounded to
// whole hundredths first, so that the margin does not depend on how a float rounds (5.00
// against 5.01 is the same as 1.00 against 1.01). When both come from activity files that
// record when they started, they must also have started within 10 minutes of each other: the
// same loop run in the morning and again in the evening is two runs. The table keeps no
// start time, so against it the first rule alone decides.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

struct RunKey {
    int date = 0;  // year * 10000 + month * 100 + day
    std::int32_t seconds = 0;
    std::int64_t hundredths = 0;  // the miles in whole hundredths
    bool hasStart = false;
    std::int64_t start = 0;  // seconds since 1970 UTC
};

// The key of a run; none for a distance that is not a number of miles (a foreign file's
// table may hold one), which is the same as no other run.
std::optional<RunKey> KeyOf(int date, float miles, std::int32_t seconds, bool hasStart = false,
                            std::int64_t start = 0);
bool SameRun(const RunKey& a, const RunKey& b);

// Runs to compare new ones with, each found in a few steps however many there are (runs
// fall into buckets of one day, second and hundredth; the same run lies in one of the nine
// buckets around a key). Each run carries a tag of the caller's, to tell where it came from.
class RunIndex {
public:
    void Add(const RunKey& key, std::uint32_t tag);
    // Whether a run the same as key, whose tag passes accept, is in the index.
    template <typename Accept>
    bool Contains(const RunKey& key, Accept accept) const;
    std::size_t Size() const { return entries_.size(); }
    // Forgets the runs added after the first count.
    void Truncate(std::size_t count);

private:
    struct Bucket {
        int date;
        std::int64_t seconds, hundredths;
        bool operator==(const Bucket&) const = default;
    };
    struct Hash {
        std::size_t operator()(const Bucket& b) const;
    };
    struct Entry {
        RunKey key;
        std::uint32_t tag;
    };
    static Bucket BucketOf(const RunKey& key) { return {key.date, key.seconds, key.hundredths}; }

    std::vector<Entry> entries_;
    // Each bucket lists its entries in the order they were added.
    std::unordered_map<Bucket, std::vector<std::uint32_t>, Hash> buckets_;
};

template <typename Accept>
bool RunIndex::Contains(const RunKey& key, Accept accept) const {
    for (int ds = -1; ds <= 1; ++ds) {
        for (int dh = -1; dh <= 1; ++dh) {
            const auto found = buckets_.find({key.date, key.seconds + ds, key.hundredths + dh});
            if (found == buckets_.end()) continue;
            for (std::uint32_t i : found->second)
                if (SameRun(key, entries_[i].key) && accept(entries_[i].tag)) return true;
        }
    }
    return false;
}
